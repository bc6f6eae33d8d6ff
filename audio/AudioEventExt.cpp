/*
 * Takes a sound object from the pool, places it where a variant asks for that, and starts an event
 * on it. The pooled variants get their object through Take, which checks everything the pool needs
 * first; SetupAndPlay works on an object the caller already holds. Both routes end in Play, which
 * sets the source up before starting it.
 */
#include "audio/AudioEventExt.h"

#include <string>

#include "audio/AudioEvent.h"
#include "audio/AudioObject.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "pooling/PoolingExt.h"

namespace Audio {
namespace {

// Checks the event, the pooler and the template before asking the pool, so a failed check takes no
// object out.
AudioObject* Take(AudioEvent* ae) {
  if (ae == nullptr) {
    engine::Log::Warning("AudioEventExt:: No audio event to play");
    return nullptr;
  }
  Pooling::AutoPooler* pooler = Pooling::PoolingExt::AutoPooler();
  if (pooler == nullptr) {
    engine::Log::Error("AudioEventExt:: No auto pooler to play " + ae->Name + " on");
    return nullptr;
  }
  const engine::SceneObject* tmpl = pooler->AudioObjectTemplate.Get();
  if (tmpl == nullptr || tmpl->GetComponent<AudioObject>() == nullptr) {
    engine::Log::Error("AudioEventExt:: The auto pooler has no audio object template to play " + ae->Name + " on");
    return nullptr;
  }
  return Pooling::PoolingExt::AutoPool<AudioObject>(tmpl);
}

}  // namespace

AudioObject* AudioEventExt::AutoPoolAS(AudioEvent* ae) { return Take(ae); }

AudioObject* AudioEventExt::AutoPoolAS(AudioEvent* ae, const glm::vec3& position, engine::SceneObject* parent) {
  AudioObject* ao = Take(ae);
  if (ao != nullptr) ao->AttachTo(parent, position);
  return ao;
}

AudioObject* AudioEventExt::AutoPoolAS(AudioEvent* ae, const glm::vec3& position, const glm::quat& rotation,
                                       engine::SceneObject* parent) {
  AudioObject* ao = Take(ae);
  if (ao != nullptr) ao->AttachTo(parent, position, rotation);
  return ao;
}

void AudioEventExt::Play(AudioObject& ao, AudioEvent& ae, int& clipIndex, const float* loopingTimeout, bool fit,
                         float fitDuration, int prevIndex) {
  // A null limit leaves the object's current one in place, while a pointer to 0 removes it.
  if (loopingTimeout != nullptr) ao.LoopingDurationTimeLimit = *loopingTimeout;
  // Setup has to come first: Initialize reads the source's pitch as the drawn one and then starts
  // the source.
  clipIndex = ae.Setup(ao, prevIndex);
  ao.Initialize(&ae, fit, fitDuration);
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae) {
  AudioObject* ao = Take(ae);
  if (ao == nullptr) return nullptr;
  int clipIndex = -1;
  const float noLimit = 0.0f;
  Play(*ao, *ae, clipIndex, &noLimit, false, 0.0f, -1);
  return ao;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, const glm::vec3& position, int& clipIndex,
                                     engine::SceneObject* parent, float loopingTimeout, bool fit, float fitDuration,
                                     int prevIndex) {
  // Checked before anything is taken from the pool. The event may be null as well at this point,
  // so the message has a fallback name.
  if (parent == nullptr) {
    engine::Log::Error("AudioEventExt:: No parent to play " + (ae != nullptr ? ae->Name : std::string("a sound")) +
                       " under");
    return nullptr;
  }
  AudioObject* ao = AutoPoolAS(ae, position, parent);
  // The object is already attached and positioned when it starts. If none was obtained, clipIndex
  // keeps the caller's value.
  if (ao != nullptr) Play(*ao, *ae, clipIndex, &loopingTimeout, fit, fitDuration, prevIndex);
  return ao;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, engine::SceneObject* parent, int& clipIndex,
                                     float loopingTimeout, bool fit, float fitDuration, int prevIndex) {
  if (parent == nullptr) {
    engine::Log::Error("AudioEventExt:: No parent to play " + (ae != nullptr ? ae->Name : std::string("a sound")) +
                       " under");
    return nullptr;
  }
  // The parent's position is read once, at the call; later movement reaches the sound only through
  // the parenting.
  return PoolPlay(ae, parent->GetPosition(), clipIndex, parent, loopingTimeout, fit, fitDuration, prevIndex);
}

bool AudioEventExt::SetupAndPlay(AudioObject* ao, AudioEvent* ae) {
  if (ao == nullptr || ae == nullptr) {
    engine::Log::Warning("AudioEventExt:: SetupAndPlay needs an audio object and an event");
    return false;
  }
  // An object that is not handed out may be given to another caller, who would then share it with
  // this sound.
  if (!ao->IsCommissioned()) {
    engine::Log::Warning("AudioEventExt:: Refused to play " + ae->Name +
                         " on an audio object that is not handed out", ao);
    return false;
  }
  int clipIndex = -1;
  // Passing no limit keeps the LoopingDurationTimeLimit the holder may have set on the object.
  Play(*ao, *ae, clipIndex, nullptr, false, 0.0f, -1);
  return true;
}

}  // namespace Audio
