#pragma once
// Guidance once the tutorial is over: when the player has not tapped for
// kIdleSeconds and there is a useful next move, a hint hand (its own widget:
// the tutorial's hand stays away for good) points at it and follows it. The
// move, first that applies:
//   1. a visitor is chosen: a free table that takes it (shown at once, the
//      serve is half made);
//   2. the level can be finished: the Finish button;
//   3. a place can be bought: its price badge (a table before a seat, as
//      tables are what the finish needs);
//   4. a seated visitor that a free table can take: that visitor.
// Any tap, or any move of the keys' focus ring, hides it and starts the idle
// time again. Nothing shows while the
// tutorial runs or the finish sequence plays.
//
// The component sits under the HUD beside the tutorial, so a screen that
// hides the HUD hides the hint too; each enabling starts it afresh.

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UIImage.h"

namespace engine {
class SceneObject;
}

namespace Flow {

struct HintMove;

class IdleHint : public engine::Component {
  ENGINE_COMPONENT(IdleHint)
 public:
  // Long enough that a player who knows what to do is never shown it, short
  // enough that a waiting visitor (5 s, then a 7 s countdown) can still be served.
  static constexpr float kIdleSeconds = 3.0f;

  engine::Handle<engine::UIImage> hand;  // authored: shown by activating its object

  IdleHint() = default;

  bool IsHandShown() const;
  // What the hint points at now (a table, seat, badge anchor or the Finish
  // button's object), or nullptr while hidden.
  const engine::SceneObject* Target() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Run();
  void Show(const HintMove& move);

  engine::FreshOnCopy<engine::Handle<engine::SceneObject>> _target;  // what the shown hint points at

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("hand", hand);
    v("_target", _target);
  }
};

// A move the hint can show.
struct HintMove {
  engine::SceneObject* target = nullptr;  // nullptr: nothing useful to do
  bool onScreen = false;      // a screen widget (the Finish button), not a point in the spa
  bool finishesServe = false; // the table for the chosen visitor: shown without waiting
};

// The next move the hint would show, with no regard for idleness.
HintMove NextUsefulMove();

}  // namespace Flow
