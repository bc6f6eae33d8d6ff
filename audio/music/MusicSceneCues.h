#pragma once
// The game is one scene with the lobby over the spa; its music follows the
// part the player is in. Starting a level enters the scene "Spa", going back
// to the lobby the scene "Lobby": the scene name is set and the music player
// handles the change as a scene load.

#include "engine/core/Component.h"
#include "engine/reactive/ReleaseList.h"

namespace Audio::Music {

class MusicSceneCues : public engine::Component {
  ENGINE_COMPONENT(MusicSceneCues)
 public:
  MusicSceneCues() = default;

  static constexpr const char* LobbyScene = "Lobby";
  static constexpr const char* SpaScene = "Spa";

  // Enters the scene `name` for the music.
  static void Enter(const char* name);

 protected:
  void OnCreate() override;

 private:
  engine::ReleaseList _ltt;  // hub subscriptions, released with the component

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_ltt", _ltt);
  }
};

}  // namespace Audio::Music
