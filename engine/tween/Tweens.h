#pragma once
// Makes tweens (Tween.h has the promises). Each starts playing at once; a
// target that is null is logged and gives an inactive handle. Durations are
// in seconds; the default ease is kDefaultEase.

#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Object;
class SceneObject;
class SpriteRenderer;
class UIGroup;
class UIImage;
class UIRect;

class Tweens {
 public:
  static Tween Scale(SceneObject* target, const glm::vec3& to, float duration);
  static Tween Scale(SceneObject* target, float to, float duration) { return Scale(target, glm::vec3(to), duration); }
  static Tween Move(SceneObject* target, const glm::vec3& localTo, float duration);
  static Tween Fade(UIGroup* target, float to, float duration);
  static Tween Fade(UIImage* target, float to, float duration);
  static Tween Fade(SpriteRenderer* target, float to, float duration);
  static Tween Color(UIImage* target, const glm::vec4& to, float duration);
  static Tween Color(SpriteRenderer* target, const glm::vec4& to, float duration);
  // The rectangle's sizeDelta.
  static Tween Size(UIRect* target, const glm::vec2& to, float duration);
  static Tween AnchoredPosition(UIRect* target, const glm::vec2& to, float duration);
  // Calls `setter` with the eased value each step; ends with `owner` when one
  // is given and it is destroyed.
  static Tween Value(float from, float to, float duration, InlineCallback<float> setter,
                     const Object* owner = nullptr);
  // An empty sequence; it starts when the frame's step next runs.
  static Tween Sequence();

  // Kills every tween and sequence (not those inside sequences) whose target
  // is `target`; with `complete` they are completed instead. Returns how many.
  static std::size_t Kill(const Object* target, bool complete = false);
  // Tweens and sequences playing or paused, not counting those inside a sequence.
  static std::size_t ActiveCount();

  // The frame's step: advances every playing tween by the frame delta.
  // Hooked into the runtime's after-routines step by the first tween made.
  static void StepFrame();
};

}  // namespace engine
