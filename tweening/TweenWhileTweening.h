#pragma once
// Relays one tweener's start and completion to a list of others: when the
// events tweener starts, every manipulated tweener plays to B (to A when
// `_inverted`); when it completes, back to A (to B when inverted). Only the
// movers (ABMover, ABLocalMover) raise OnStarted; they and ABCurveRotatorZ
// raise Complete.
//
// Subscribes when created; the subscriptions end when it is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "tweening/ABTweenerExt.h"
#include "tweening/Tweener.h"

namespace Tweening::TweeningActions {

class TweenWhileTweening : public engine::Component {
  ENGINE_COMPONENT(TweenWhileTweening)
 public:
  engine::Handle<Tweener> _eventsTweener;  // whose start and completion are relayed
  bool _inverted = false;                  // swap A and B
  ABTweenerExt::List _manipulatedTweeners;  // played in list order

 protected:
  // Without an events tweener it logs an error and relays nothing.
  void OnCreate() override;

 private:
  void OnEventsStarted();
  void OnEventsComplete();

  engine::ReleaseList _ltt;  // the two subscriptions, released with this component

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_eventsTweener", _eventsTweener);
    v("_inverted", _inverted);
    v("_manipulatedTweeners", _manipulatedTweeners);
    v("_ltt", _ltt);
  }
};

}  // namespace Tweening::TweeningActions
