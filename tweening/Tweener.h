#pragma once
// The base of every tweening component: three event streams and the running
// flag. Which members raise which stream, and which keep IsRunning, is said
// by each member; the streams are made with the component, carry no payload
// and belong to it (subscribers release their own subscriptions).

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/reactive/Subject.h"

namespace Tweening {

class Tweener : public engine::Component {
 public:
  engine::FreshOnCopy<engine::Subject<void>> OnStarted;  // a transition started
  engine::FreshOnCopy<engine::Subject<void>> OnTween;  // an update step that did not arrive
  engine::FreshOnCopy<engine::Subject<void>> Complete;  // a transition arrived

  // True while a transition runs, for the members that keep it.
  bool IsRunning() const { return _isRunning; }
  void SetIsRunning(bool value) { _isRunning = value; }

  // Halts the running transition where it is and leaves the frame pass.
  virtual void Stop() = 0;

 protected:
  Tweener() = default;

  engine::FreshOnCopy<bool> _isRunning;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("OnStarted", OnStarted);
    v("OnTween", OnTween);
    v("Complete", Complete);
    v("_isRunning", _isRunning);
  }
};

}  // namespace Tweening
