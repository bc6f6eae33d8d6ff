#pragma once
// Plays an authored tween while its object is shown and holds it while hidden
// (the play button's breathing pulse runs only while the lobby is up).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenAnimation.h"

namespace UI::Utility {

class PauseTweenersOnState : public engine::Component {
  ENGINE_COMPONENT(PauseTweenersOnState)
 public:
  engine::Handle<engine::TweenAnimation> _animation;  // must be set

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_animation", _animation);
  }
};

}  // namespace UI::Utility
