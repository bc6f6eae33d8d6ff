#pragma once
// Picks the authored level data for the player's level counter and announces
// it on the hub; declares a level complete when its progress reaches 1 and
// advances the counter. Touches no scene object: which spa layout is played
// is the level manager's business.
//
// Hub use, subscribed in this order when created and released with it:
//   GameStarted               -> raises LoadLevel
//   LoadLevel                 -> GenerateLevel()
//   LevelProgressChanged(p)   -> p >= 1: raises LevelComplete, then counter + 1

#include <cstdint>

#include "data/LevelList.h"
#include "data/LevelMetaData.h"
#include "engine/core/Component.h"
#include "engine/reactive/ReleaseList.h"

namespace Levels {

class LevelSpawner : public engine::Component {
  ENGINE_COMPONENT(LevelSpawner)
 public:
  // The authored level list; must be set and hold at least one level. Not
  // owned: the content that made it outlives the scene.
  const Data::Levels::LevelList* _levelList = nullptr;

  // Raises GenerateLevel with the data for the current counter, then
  // LevelGenerationCompleted with (index used, counter, data). A counter at
  // or past the end of the list uses the last entry. With no list or an
  // empty one it logs an error and raises nothing: there is no level to
  // announce.
  void GenerateLevel();

  // The list index GenerateLevel uses for `level` with `count` levels: the
  // level itself, held within [0, count - 1]; -1 when there is no level.
  static std::int32_t ActualIndex(std::int32_t level, std::int32_t count);

  // The record GenerateLevel announces for counter `level` (a negative one
  // read as 0) from `list`: (index used, counter, data). Without a list or
  // with an empty one, the index is -1 and the data null.
  static Data::Levels::LevelMetaData MetaDataFor(const Data::Levels::LevelList* list, std::int32_t level);

 protected:
  void OnCreate() override;

 private:
  void OnLevelProgressChanged(float progress);

  engine::ReleaseList _ltt;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_levelList", _levelList);
    v("_ltt", _ltt);
  }
};

}  // namespace Levels
