#pragma once
// Picks the level for the player's counter when the session asks for one
// (LoadLevel, raised on GameStarted too) and announces it: GenerateLevel with
// its data, then LevelGenerationCompleted with its record. A progress report
// of 1.0 completes the level: LevelComplete, then the counter moves on, so
// LevelComplete's listeners see the level that was played.
//
// The list is not looped: past its end the last level is reused while the
// number shown keeps counting. An empty list is an authoring error: logged,
// nothing is announced.

#include "data/LevelList.h"
#include "engine/core/Component.h"
#include "engine/reactive/ReleaseList.h"

namespace Levels {

class LevelSpawner : public engine::Component {
  ENGINE_COMPONENT(LevelSpawner)
 public:
  const Data::Levels::LevelList* _levelList = nullptr;  // authored; must be set

  void GenerateLevel();

 protected:
  void OnCreate() override;

 private:
  engine::ReleaseList _ltt;
};

}  // namespace Levels
