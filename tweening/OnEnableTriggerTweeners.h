#pragma once
// Plays a list of tweeners each time this component is enabled: towards A
// when `_trueAFalseB`, else towards B.

#include "engine/core/Component.h"
#include "tweening/ABTweenerExt.h"

namespace Tweening {

class OnEnableTriggerTweeners : public engine::Component {
  ENGINE_COMPONENT(OnEnableTriggerTweeners)
 public:
  ABTweenerExt::List _tweeners;  // played in list order
  bool _trueAFalseB = false;     // true: DoA, false: DoB

 protected:
  void OnEnable() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_tweeners", _tweeners);
    v("_trueAFalseB", _trueAFalseB);
  }
};

}  // namespace Tweening
