#pragma once
// Keeps the listener on a chosen object (the camera, as a rule): in the late
// pass its own object moves to the target's world position and rotation.
// The target is published for PlaySound (SyncedTransform) when the sync is
// enabled and on every write, so a sound played at any later time finds it.
//
// Enabled without a target, it adopts the first AudioSyncTarget in the scene
// (one enabled before the sync existed could not reach it).
// Starting: when the scene holds no listener, one is added to this object.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "update/ILateUpdatable.h"
#include "utility/Singleton.h"

namespace Audio {

class AudioSync : public Utility::Singleton<AudioSync>, public UpdateSys::ILateUpdatable {
  ENGINE_COMPONENT(AudioSync)
 public:
  AudioSync() = default;

  engine::SceneObject* SyncToTransform() const { return _syncToTransform.Get(); }
  void SetSyncToTransform(engine::SceneObject* target);

  // The target the sync enabled (or written to) last published, in the
  // current world; nullptr when none or gone.
  static engine::SceneObject* SyncedTransform();

  void OnSystemLateUpdate(float deltaTime) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Publish();

  engine::Handle<engine::SceneObject> _syncToTransform;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Utility::Singleton<AudioSync>::VisitFields(v);
    UpdateSys::ILateUpdatable::VisitFields(v);
    v("_syncToTransform", _syncToTransform);
  }
};

}  // namespace Audio
