#pragma once
// Swallows input from start-up until the runtime's splash has finished, plus
// `_delayBeforeDisable` seconds, then switches its own object off.
//
// The input reset of each frame pass drops what is queued at that moment;
// taps queued later (by the front end between frames, or a script's feed
// after the pass) would slip past it, so the blocker's object also carries a
// full-screen hit target drawn over everything: while it is active no tap
// reaches a widget or the spa.

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "update/IUpdatable.h"

namespace UI {

class SplashScreenBlocker : public UpdateSys::IUpdatable, public engine::Component {
  ENGINE_COMPONENT(SplashScreenBlocker)
 public:
  float _delayBeforeDisable = 0.1f;

  void OnSystemUpdate(float deltaTime) override;
  bool CountdownRunning() const { return _delayBeforeHiding; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::FreshOnCopy<float> _delayTimer;         // seconds left before hiding
  engine::FreshOnCopy<bool> _delayBeforeHiding;  // the countdown runs

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    UpdateSys::IUpdatable::VisitFields(v);
    v("_delayBeforeDisable", _delayBeforeDisable);
    v("_delayTimer", _delayTimer);
    v("_delayBeforeHiding", _delayBeforeHiding);
  }
};

}  // namespace UI
