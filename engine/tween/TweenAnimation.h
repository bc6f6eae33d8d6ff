#pragma once
// An authored tween on a scene object: a scale tween of `target` (its own
// object when unset) from its scale at the first Play to `scaleTo` over
// `duration`, looped `loops` times (-1: for ever) in `loopType`, eased by
// `ease`. Play starts it the first time and resumes it afterwards; Pause
// holds it where it is; Rest ends it and puts the scale back where the first
// Play found it (a later Play starts again from there). The tween ends with
// the component.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation : public Component {
  ENGINE_COMPONENT(TweenAnimation)
 public:
  TweenAnimation() = default;

  Handle<SceneObject> target;
  float scaleTo = 1.08f;
  float duration = 0.6f;
  int loops = -1;
  LoopType loopType = LoopType::Yoyo;
  Ease ease = Ease::InOutSine;

  void Play();
  void Pause();
  void Rest();
  bool IsPlaying() const { return tween_.IsPlaying(); }

 protected:
  void OnDestroy() override { tween_.Kill(); }

 private:
  FreshOnCopy<Tween> tween_;  // a copy plays a tween of its own
  FreshOnCopy<glm::vec3, 1> restScale_;  // the scale at the first Play

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("target", target);
    v("scaleTo", scaleTo);
    v("duration", duration);
    v("loops", loops);
    v("loopType", loopType);
    v("ease", ease);
    v("tween_", tween_);
    v("restScale_", restScale_);
  }
};

}  // namespace engine
