#pragma once
// Ways to play an event on a pooled sound object of the auto pooler's audio
// object template. "Play" is: the looping limit (where a variant takes one),
// the event's Setup on the object's source (avoiding clip `prevIndex`; the
// clip chosen comes back through `clipIndex`), then Initialize.
//
// Failures do not stop the game: no event, no auto pooler, no template, a
// template without an AudioObject, or a missing parent for a variant that
// needs one: logged, nothing plays, nullptr comes back.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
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

  // Plays with no looping limit, no clip to avoid and no fitting.
  static AudioObject* PoolPlay(AudioEvent* ae);
  static AudioObject* PoolPlay(AudioEvent* ae, const glm::vec3& position, int& clipIndex, engine::SceneObject* parent,
                               float loopingTimeout, bool fit, float fitDuration, int prevIndex);
  // Under `parent`, at its position.
  static AudioObject* PoolPlay(AudioEvent* ae, engine::SceneObject* parent, int& clipIndex, float loopingTimeout,
                               bool fit, float fitDuration, int prevIndex);
  // Plays on an object the caller holds; refused (logged) unless it is
  // handed out.
  static bool SetupAndPlay(AudioObject* ao, AudioEvent* ae);

 private:
  static void Play(AudioObject& ao, AudioEvent& ae, int& clipIndex, const float* loopingTimeout, bool fit,
                   float fitDuration, int prevIndex);
};

}  // namespace Audio
