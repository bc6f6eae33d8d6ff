#pragma once
// Base of a scene component of which one instance is expected in the scene
// (the pool pre-warmer, the music player). It does not register itself:
// Instance looks the component up when it has none, and keeps what it found
// until that object is destroyed.
//
//   class MusicPlayer : public Utility::Singleton<MusicPlayer> { ENGINE_COMPONENT(MusicPlayer) ... };
//   MusicPlayer* player = MusicPlayer::Instance();
//
// Promises:
// - Instance: the kept instance while its object lives; otherwise the first
//   T on an active object of the current world's scene (depth first), kept
//   from then on. nullptr when there is none; the next read searches again.
// - ObjectExists never searches.
// - What is kept lives in the current world (engine::InstanceSlot), so two
//   games never share an instance and a destroyed one is never returned.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/InstanceSlot.h"
#include "engine/world/World.h"

namespace Utility {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* kept = _instance.Get()) return kept;
    engine::World* world = engine::World::TryCurrent();
    if (world == nullptr) return nullptr;
    T* found = world->GetScene().template FindFirstObjectOfType<T>();
    _instance.Set(found);
    return found;
  }
  static T* InstanceNoVerbose() { return Instance(); }
  static bool ObjectExists() { return _instance.Get() != nullptr; }

 protected:
  Singleton() = default;

 private:
  static constexpr engine::InstanceSlot<T> _instance{};

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};

}  // namespace Utility
