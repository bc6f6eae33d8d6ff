/*
 * Holds one scale tween by its handle; whether that handle is active decides if Play starts or
 * resumes, and if Rest has anything to undo.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/tween/Tweens.h"

namespace engine {

void TweenAnimation::Play() {
  if (tween_.IsActive()) {
    tween_.Play();
    return;
  }
  SceneObject* object = target ? target.Get() : sceneObject();
  if (object == nullptr) return;
  // Read before the tween's first step; a resume returns above and leaves it alone.
  restScale_ = object->localScale;
  tween_ = Tweens::Scale(object, scaleTo, duration);
  tween_.SetEase(ease).SetLoops(loops, loopType);
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Rest() {
  if (!tween_.IsActive()) return;
  tween_.Kill();
  if (SceneObject* object = target ? target.Get() : sceneObject()) object->localScale = restScale_;
}

}  // namespace engine
