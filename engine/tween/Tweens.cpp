/*
 * Turns each public call into a record in the current world's TweenSet, storing the end value and
 * the kind that later decides which property is read and written. The start value is left to the
 * first step, except for Value, which is given its own. StepFrame is the way back in: the runtime
 * calls it to advance the whole set.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TweenSet.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// A tween of `kind` on `target` towards `to`, or an inactive handle (and an
// error) without a target. A bad duration is worth a warning; the tween then
// arrives on its first step.
Tween Make(TweenKind kind, const Object* target, const glm::vec4& to, float duration, const char* what) {
  // Refused before a record is taken; the default handle has generation 0, which Find turns away.
  if (target == nullptr) {
    Log::Error(std::string("Tweens:: ") + what + " without a target");
    return Tween();
  }
  // Written as a negation so that NaN is caught as well; 0 is valid and passes without a warning.
  if (!(duration >= 0.0f) || !std::isfinite(duration)) {
    Log::Warning(std::string("Tweens:: ") + what + " over " + std::to_string(duration) +
                     " seconds, not a finite number >= 0; it arrives at once",
                 target);
  }
  TweenSet& set = TweenSet::Current();
  Tween tween = set.Make(kind, target, duration);
  // Find cannot give null here, as the record was made on the line before.
  set.Find(tween)->to = to;
  return tween;
}

}  // namespace

Tween Tweens::Scale(SceneObject* target, const glm::vec3& to, float duration) {
  return Make(TweenKind::LocalScale, target, glm::vec4(to, 0.0f), duration, "Scale");
}

Tween Tweens::Move(SceneObject* target, const glm::vec3& localTo, float duration) {
  return Make(TweenKind::LocalPosition, target, glm::vec4(localTo, 0.0f), duration, "Move");
}

// The number fills all four components, but a fade reads and writes only x.
Tween Tweens::Fade(UIGroup* target, float to, float duration) {
  return Make(TweenKind::GroupAlpha, target, glm::vec4(to), duration, "Fade");
}

Tween Tweens::Fade(UIImage* target, float to, float duration) {
  return Make(TweenKind::ImageAlpha, target, glm::vec4(to), duration, "Fade");
}

Tween Tweens::Fade(SpriteRenderer* target, float to, float duration) {
  return Make(TweenKind::SpriteAlpha, target, glm::vec4(to), duration, "Fade");
}

// Writes alpha too, so with a Fade on the same image, both at top level, the tween made later
// decides the alpha.
Tween Tweens::Color(UIImage* target, const glm::vec4& to, float duration) {
  return Make(TweenKind::ImageColor, target, to, duration, "Color");
}

Tween Tweens::Color(SpriteRenderer* target, const glm::vec4& to, float duration) {
  return Make(TweenKind::SpriteColor, target, to, duration, "Color");
}

Tween Tweens::Size(UIRect* target, const glm::vec2& to, float duration) {
  return Make(TweenKind::RectSize, target, glm::vec4(to, 0.0f, 0.0f), duration, "Size");
}

Tween Tweens::AnchoredPosition(UIRect* target, const glm::vec2& to, float duration) {
  return Make(TweenKind::RectAnchoredPosition, target, glm::vec4(to, 0.0f, 0.0f), duration, "AnchoredPosition");
}

// The setter receives the mix of from and to: from 0 to 100, an eased 0.25 passes 25. With no
// delay its first call comes in the step of the frame that made it. A null owner is allowed and
// leaves the tween tied to no object.
Tween Tweens::Value(float from, float to, float duration, InlineCallback<float> setter, const Object* owner) {
  if (!(duration >= 0.0f) || !std::isfinite(duration)) {
    Log::Warning("Tweens:: Value over " + std::to_string(duration) +
                     " seconds, not a finite number >= 0; it arrives at once",
                 owner);
  }
  TweenSet& set = TweenSet::Current();
  Tween tween = set.Make(TweenKind::Value, owner, duration);
  TweenRecord* r = set.Find(tween);
  r->from = glm::vec4(from);
  r->to = glm::vec4(to);
  r->setter = std::move(setter);
  return tween;
}

// The length starts at 0 and grows as children are added; a sequence still empty at its first step
// finishes there.
Tween Tweens::Sequence() { return TweenSet::Current().Make(TweenKind::Sequence, nullptr, 0.0f); }

std::size_t Tweens::Kill(const Object* target, bool complete) {
  // A destroyed target also reads as null, so a null passed on would match tweens whose targets
  // are gone.
  if (target == nullptr) return 0;
  return TweenSet::Current().KillTarget(target, complete);
}

std::size_t Tweens::ActiveCount() { return TweenSet::Current().ActiveCount(); }

// Must pass the same frame count that Make stores, since Step compares the two to hold back a new
// tween's first delta.
void Tweens::StepFrame() { TweenSet::Current().Step(Time::deltaTime(), Time::frameCount()); }

}  // namespace engine
