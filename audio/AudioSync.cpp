/*
 * Keeps its own object at the position and rotation of a target, copied in the late update, and
 * publishes that target per world for SyncedTransform. The target comes from SetSyncToTransform
 * or, on enabling, from a search of the scene. The late update runs only while there is something
 * to follow.
 */
#include "audio/AudioSync.h"

#include "audio/AudioSyncTarget.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/world/World.h"
#include "update/UpdateSystemExt.h"

namespace Audio {
namespace {

struct Published {
  engine::Handle<engine::SceneObject> target;
};

}  // namespace

engine::SceneObject* AudioSync::SyncedTransform() {
  // Null until a sync has published in this world.
  const Published* p = engine::World::FindInCurrent<Published>();
  return p != nullptr ? p->target.Get() : nullptr;
}

void AudioSync::Publish() { engine::World::Current().Get<Published>().target = _syncToTransform.Get(); }

void AudioSync::OnEnable() {
  // A target enabled before this sync existed found no sync to tell: adopt it.
  if (!_syncToTransform) {
    engine::Scene* scene = sceneObject()->GetScene();
    if (AudioSyncTarget* target = scene != nullptr ? scene->FindFirstObjectOfType<AudioSyncTarget>() : nullptr)
      _syncToTransform = target->sceneObject();
  }
  Publish();
  if (_syncToTransform) UpdateSys::UpdateSystemExt::StartLateUpdate(this);
}

void AudioSync::OnDisable() { UpdateSys::UpdateSystemExt::StopLateUpdate(this); }

void AudioSync::OnStart() {
  engine::Scene* scene = sceneObject()->GetScene();
  // Adds a listener only when the search finds none in the scene.
  if (scene != nullptr && scene->FindFirstObjectOfType<engine::AudioListener>() == nullptr)
    sceneObject()->AddComponent<engine::AudioListener>();
}

void AudioSync::SetSyncToTransform(engine::SceneObject* target) {
  _syncToTransform = target;
  Publish();
  // A null target needs no stop here; the next late update finds it missing and unregisters.
  if (target != nullptr) UpdateSys::UpdateSystemExt::StartLateUpdate(this);
}

void AudioSync::OnSystemLateUpdate(float) {
  engine::SceneObject* target = _syncToTransform.Get();
  // Also reached when the target has gone away. Following resumes with SetSyncToTransform or the
  // next enabling that finds a target.
  if (target == nullptr) {
    UpdateSys::UpdateSystemExt::StopLateUpdate(this);
    return;
  }
  sceneObject()->SetPosition(target->GetPosition());
  sceneObject()->SetRotation(target->GetRotation());
}

}  // namespace Audio
