/*
 * Each public call runs the same path: check the arguments, take one object from the auto pooler,
 * place it, and for the playing variants hand it to the private Play. Arguments and the template
 * are checked before the pool is touched, so a refused call never leaves an object handed out with
 * nobody holding it. An object coming back from Take also proves that the event was not null,
 * which is why several variants dereference the event after testing only the object. No state is
 * kept here between calls; clip memory stays with the caller through the index it passes in and
 * gets back.
 */
#include "audio/AudioEventExt.h"

#include <string>

#include "audio/AudioEvent.h"
#include "audio/AudioObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "pooling/PoolingExt.h"

namespace Audio {
namespace {

// The fallback text lets a message be built when there is no event, as in the AutoPoolAS variants
// that take only a source.
std::string NameOf(const AudioEvent* ae) { return ae != nullptr ? ae->Name : std::string("a sound"); }

// An object from the auto pooler's audio object template, for `what` (in logs).
AudioObject* TakeFromPool(const std::string& what) {
  Pooling::AutoPooler* pooler = Pooling::PoolingExt::AutoPooler();
  if (pooler == nullptr) {
    engine::Log::Error("AudioEventExt:: No auto pooler to play " + what + " on");
    return nullptr;
  }
  // The component is looked for on the template itself, so a wrong template is reported before
  // anything is pooled from it.
  const engine::SceneObject* tmpl = pooler->AudioObjectTemplate.Get();
  if (tmpl == nullptr || tmpl->GetComponent<AudioObject>() == nullptr) {
    engine::Log::Error("AudioEventExt:: The auto pooler has no audio object template to play " + what + " on");
    return nullptr;
  }
  return Pooling::PoolingExt::AutoPool<AudioObject>(tmpl);
}

// A null event is logged as a warning and ends here; a missing pooler or template is logged as an
// error further down.
AudioObject* Take(AudioEvent* ae) {
  if (ae == nullptr) {
    engine::Log::Warning("AudioEventExt:: No audio event to play");
    return nullptr;
  }
  return TakeFromPool(ae->Name);
}

bool HasParent(const engine::SceneObject* parent, const AudioEvent* ae) {
  if (parent != nullptr) return true;
  engine::Log::Error("AudioEventExt:: No parent to play " + NameOf(ae) + " under");
  return false;
}

// The object whose place a sound takes from `source`, or nullptr (logged).
const engine::SceneObject* PlaceOf(const engine::AudioSource* source, const AudioEvent* ae) {
  const engine::SceneObject* place = source != nullptr ? source->sceneObject() : nullptr;
  if (place == nullptr) engine::Log::Error("AudioEventExt:: No audio source to place " + NameOf(ae) + " at");
  return place;
}

// The place is resolved first, so a missing source costs no pooled object. A null parent is passed
// on to AttachTo as it is.
AudioObject* TakeAt(AudioEvent* ae, const engine::AudioSource* source, engine::SceneObject* parent) {
  const engine::SceneObject* place = PlaceOf(source, ae);
  if (place == nullptr) return nullptr;
  // Take refuses a null event, but here null only means that no event was given, so the pool is
  // asked directly under the fallback name.
  AudioObject* ao = ae != nullptr ? Take(ae) : TakeFromPool(NameOf(ae));
  if (ao != nullptr) ao->AttachTo(parent, place->GetPosition(), place->GetRotation());
  return ao;
}

// A null `rotation` means that only the position is set and the object keeps the rotation it has.
// AttachTo is not called, so the parent is not touched.
AudioObject* TakeAt(AudioEvent* ae, const glm::vec3& position, const glm::quat* rotation) {
  AudioObject* ao = ae != nullptr ? Take(ae) : TakeFromPool(NameOf(ae));
  if (ao == nullptr) return nullptr;
  if (rotation != nullptr) {
    ao->SetPositionRotation(position, *rotation);
  } else {
    ao->SetPosition(position);
  }
  return ao;
}

}  // namespace

AudioObject* AudioEventExt::AutoPoolAS(AudioEvent* ae) { return Take(ae); }

// The parent is not checked here, unlike in the PoolPlay variants built on this one.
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

AudioObject* AudioEventExt::AutoPoolAS(engine::AudioSource* source, engine::SceneObject* parent) {
  return TakeAt(nullptr, source, parent);
}

AudioObject* AudioEventExt::AutoPoolAS(engine::AudioSource* /*source*/, const glm::vec3& position,
                                       const glm::quat& rotation) {
  return TakeAt(nullptr, position, &rotation);
}

AudioObject* AudioEventExt::AutoPoolAS(engine::AudioSource* /*source*/, const glm::vec3& position) {
  return TakeAt(nullptr, position, nullptr);
}

// Setup must come before Initialize, as it readies the clip that is then started. A null
// `loopingTimeout` leaves the object's limit alone, while a pointer to 0 overwrites it.
// `prevIndex` is a copy, so a caller may pass one variable for both indexes: holding 2, it asks
// Setup to avoid clip 2 and then receives the new choice, say 0. When a variant fails before this
// point, the caller's `clipIndex` keeps its old value.
void AudioEventExt::Play(AudioObject& ao, AudioEvent& ae, int& clipIndex, const float* loopingTimeout, bool fit,
                         float fitDuration, int prevIndex) {
  if (loopingTimeout != nullptr) ao.LoopingDurationTimeLimit = *loopingTimeout;
  clipIndex = ae.Setup(ao, prevIndex);
  ao.Initialize(&ae, fit, fitDuration);
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae) {
  AudioObject* ao = Take(ae);
  if (ao == nullptr) return nullptr;
  // The chosen index is dropped, so two calls in a row may pick the same clip.
  int clipIndex = -1;
  const float noLimit = 0.0f;
  Play(*ao, *ae, clipIndex, &noLimit, false, 0.0f, -1);
  return ao;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, const glm::vec3& position, int& clipIndex,
                                     engine::SceneObject* parent, float loopingTimeout, bool fit, float fitDuration,
                                     int prevIndex) {
  // The parent is tested before the event, so when both are null only the parent is logged.
  if (!HasParent(parent, ae)) return nullptr;
  AudioObject* ao = AutoPoolAS(ae, position, parent);
  if (ao != nullptr) Play(*ao, *ae, clipIndex, &loopingTimeout, fit, fitDuration, prevIndex);
  return ao;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, const glm::vec3& position, const glm::quat& rotation,
                                     int& clipIndex, engine::SceneObject* parent, float loopingTimeout, bool fit,
                                     float fitDuration, int prevIndex) {
  if (!HasParent(parent, ae)) return nullptr;
  AudioObject* ao = AutoPoolAS(ae, position, rotation, parent);
  if (ao != nullptr) Play(*ao, *ae, clipIndex, &loopingTimeout, fit, fitDuration, prevIndex);
  return ao;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, engine::SceneObject* parent, int& clipIndex,
                                     float loopingTimeout, bool fit, float fitDuration, int prevIndex) {
  // This test must stay although the called variant repeats it, because the parent's position is
  // read in between. Its rotation is not passed on.
  if (!HasParent(parent, ae)) return nullptr;
  return PoolPlay(ae, parent->GetPosition(), clipIndex, parent, loopingTimeout, fit, fitDuration, prevIndex);
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, engine::AudioSource* source, int& clipIndex,
                                     float loopingTimeout, bool fit, float fitDuration, int prevRepeatIndex) {
  // Without this early return TakeAt would hand out an object for a null event, and Play would
  // then dereference that null.
  if (ae == nullptr) return Take(ae);  // logs
  AudioObject* ao = TakeAt(ae, source, nullptr);
  if (ao != nullptr) Play(*ao, *ae, clipIndex, &loopingTimeout, fit, fitDuration, prevRepeatIndex);
  return ao;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, engine::AudioSource* /*source*/, const glm::vec3& position,
                                     const glm::quat& rotation, int& clipIndex, float loopingTimeout, bool fit,
                                     float fitDuration, int prevRepeatIndex) {
  if (ae == nullptr) return Take(ae);
  AudioObject* ao = TakeAt(ae, position, &rotation);
  if (ao != nullptr) Play(*ao, *ae, clipIndex, &loopingTimeout, fit, fitDuration, prevRepeatIndex);
  return ao;
}

// Checks run in the order event, parent, source, and only the first failure is logged.
AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, engine::AudioSource* source, engine::SceneObject* parent,
                                     int& clipIndex, bool fit, float fitDuration, int prevRepeatIndex) {
  if (ae == nullptr) return Take(ae);
  if (!HasParent(parent, ae)) return nullptr;
  AudioObject* ao = TakeAt(ae, source, parent);
  if (ao != nullptr) Play(*ao, *ae, clipIndex, nullptr, fit, fitDuration, prevRepeatIndex);
  return ao;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, engine::AudioSource* /*source*/, const glm::vec3& position,
                                     int& clipIndex, bool fit, float fitDuration, int prevRepeatIndex) {
  if (ae == nullptr) return Take(ae);
  AudioObject* ao = TakeAt(ae, position, nullptr);
  if (ao != nullptr) Play(*ao, *ae, clipIndex, nullptr, fit, fitDuration, prevRepeatIndex);
  return ao;
}

bool AudioEventExt::SetupAndPlay(AudioObject* ao, AudioEvent* ae) {
  if (ao == nullptr || ae == nullptr) {
    engine::Log::Warning("AudioEventExt:: SetupAndPlay needs an audio object and an event");
    return false;
  }
  // An object that is not handed out may not be started by a caller still holding an old pointer
  // to it; it is left unchanged.
  if (!ao->IsCommissioned()) {
    engine::Log::Warning("AudioEventExt:: Refused to play " + ae->Name +
                         " on an audio object that is not handed out", ao);
    return false;
  }
  int clipIndex = -1;
  // The null limit keeps what the object already carries: a LoopingDurationTimeLimit of 5 set
  // beforehand is still 5 when Initialize runs.
  Play(*ao, *ae, clipIndex, nullptr, false, 0.0f, -1);
  return true;
}

}  // namespace Audio
