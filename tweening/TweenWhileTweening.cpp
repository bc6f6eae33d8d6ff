/*
 * Subscribes once on creation, then sends the list to opposite ends on the start and completion of
 * the followed tweener.
 */
#include "tweening/TweenWhileTweening.h"

#include "engine/log/Log.h"

namespace Tweening::TweeningActions {

void TweenWhileTweening::OnCreate() {
  Tweener* events = _eventsTweener.Get();
  if (events == nullptr) {
    engine::Log::Error("TweenWhileTweening:: no events tweener to follow", this);
    return;
  }
  _ltt.Subscribe(events->OnStarted, [this] { OnEventsStarted(); });
  _ltt.Subscribe(events->Complete, [this] { OnEventsComplete(); });
}

void TweenWhileTweening::OnEventsStarted() {
  // Read anew at each event: if it flips between start and completion, both play to the same end.
  if (_inverted) {
    ABTweenerExt::DoA(_manipulatedTweeners);
  } else {
    ABTweenerExt::DoB(_manipulatedTweeners);
  }
}

void TweenWhileTweening::OnEventsComplete() {
  if (_inverted) {
    ABTweenerExt::DoB(_manipulatedTweeners);
  } else {
    ABTweenerExt::DoA(_manipulatedTweeners);
  }
}

}  // namespace Tweening::TweeningActions
