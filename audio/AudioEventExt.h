#pragma once
// Ways to play an event on a pooled sound object of the auto pooler's audio
// object template. "Play" is: the looping limit (where a variant takes one),
// the event's Setup on the object's source (avoiding clip `prevIndex`; the
// clip chosen comes back through `clipIndex`), then Initialize.
//
// The variants that take an audio source place the sound where that
// source's object is (or, given a position, where asked); the source itself
// is left alone.
//
// Failures do not stop the game: no event, no auto pooler, no template, a
// template without an AudioObject, a missing parent for a PoolPlay that
// needs one, or a missing source for a variant that reads its place:
// logged, nothing is taken from the pool, nothing plays, nullptr comes back.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class AudioSource;
class SceneObject;
}

namespace Audio {

class AudioEvent;
class AudioObject;

class AudioEventExt {
 public:
  AudioEventExt() = delete;

  // A handed-out object, not yet played.
  static AudioObject* AutoPoolAS(AudioEvent* ae);
  static AudioObject* AutoPoolAS(AudioEvent* ae, const glm::vec3& position, engine::SceneObject* parent);
  static AudioObject* AutoPoolAS(AudioEvent* ae, const glm::vec3& position, const glm::quat& rotation,
                                 engine::SceneObject* parent);
  // Under `parent`, at the world position and rotation of `source`'s object.
  static AudioObject* AutoPoolAS(engine::AudioSource* source, engine::SceneObject* parent);
  // At the world position (and rotation); the parent is left as it is.
  static AudioObject* AutoPoolAS(engine::AudioSource* source, const glm::vec3& position, const glm::quat& rotation);
  static AudioObject* AutoPoolAS(engine::AudioSource* source, const glm::vec3& position);

  // Plays with no looping limit, no clip to avoid and no fitting.
  static AudioObject* PoolPlay(AudioEvent* ae);
  static AudioObject* PoolPlay(AudioEvent* ae, const glm::vec3& position, int& clipIndex, engine::SceneObject* parent,
                               float loopingTimeout, bool fit, float fitDuration, int prevIndex);
  static AudioObject* PoolPlay(AudioEvent* ae, const glm::vec3& position, const glm::quat& rotation, int& clipIndex,
                               engine::SceneObject* parent, float loopingTimeout, bool fit, float fitDuration,
                               int prevIndex);
  // Under `parent`, at its position.
  static AudioObject* PoolPlay(AudioEvent* ae, engine::SceneObject* parent, int& clipIndex, float loopingTimeout,
                               bool fit, float fitDuration, int prevIndex);
  // At `source`'s position and rotation, under no parent.
  static AudioObject* PoolPlay(AudioEvent* ae, engine::AudioSource* source, int& clipIndex, float loopingTimeout,
                               bool fit, float fitDuration, int prevRepeatIndex);
  // As AutoPoolAS(source, position, rotation), then play.
  static AudioObject* PoolPlay(AudioEvent* ae, engine::AudioSource* source, const glm::vec3& position,
                               const glm::quat& rotation, int& clipIndex, float loopingTimeout, bool fit,
                               float fitDuration, int prevRepeatIndex);
  // As AutoPoolAS(source, parent) / AutoPoolAS(source, position), then play;
  // these two leave the looping limit as the hand-out left it (none).
  static AudioObject* PoolPlay(AudioEvent* ae, engine::AudioSource* source, engine::SceneObject* parent,
                               int& clipIndex, bool fit, float fitDuration, int prevRepeatIndex);
  static AudioObject* PoolPlay(AudioEvent* ae, engine::AudioSource* source, const glm::vec3& position, int& clipIndex,
                               bool fit, float fitDuration, int prevRepeatIndex);
  // Plays on an object the caller holds; refused (logged) unless it is
  // handed out.
  static bool SetupAndPlay(AudioObject* ao, AudioEvent* ae);

 private:
  static void Play(AudioObject& ao, AudioEvent& ae, int& clipIndex, const float* loopingTimeout, bool fit,
                   float fitDuration, int prevIndex);
};

}  // namespace Audio
