#pragma once
// Holds seated visitors' patience still while the player cannot see or reach
// the spa: a full-screen screen over it (lobby, win, fail, settings, rate-us),
// or the tutorial waiting on a newcomer's first serve. The spa itself goes on
// (visitors walk in, sit down, treatments run); only the seat wait stops
// counting, so nobody walks out while the player reads a screen.
//
// Use: put the component on a screen's root object, which is active exactly
// while the screen is shown: enabling it takes a hold, disabling (or
// destroying) it gives the hold back. Code that is not a shown object takes
// and gives holds itself, one Give per Take.
//
// Promises:
// - Held while at least one hold is taken; the count never goes below 0.
// - PatienceTime() is game time with every held span left out: it stands
//   still while held and runs with game time otherwise.
// - State is the current world's; worlds never share holds.

#include "engine/core/Component.h"

namespace Spa {

class PatienceHold : public engine::Component {
  ENGINE_COMPONENT(PatienceHold)
 public:
  static void Take();
  static void Give();
  static bool IsHeld();
  static double PatienceTime();

 protected:
  void OnEnable() override { Take(); }
  void OnDisable() override { Give(); }

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};

}  // namespace Spa
