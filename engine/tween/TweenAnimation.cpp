/*
 * Starts or resumes one scale tween through a kept handle; once that tween has ended, Play makes a
 * new one from the current scale.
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
  tween_ = Tweens::Scale(object, scaleTo, duration);
  tween_.SetEase(ease).SetLoops(loops, loopType);
}

void TweenAnimation::Pause() { tween_.Pause(); }

}  // namespace engine
