#pragma once
// Keys and pads: a focus ring over what a tap could reach now, moved by
// actions and pressed by a tap at the focused target. The front end (or a
// test) turns its keys and buttons into FocusActions; everything else is
// here, so every port shares it.
//
// The stops, in Tab order: first the FocusSources' world objects (the spa's
// visitors, tables and unlock buttons), then every UI button that is
// interactable and not covered at its centre, in draw order. A stop is kept
// only where a tap would reach it (nothing drawn over it), so a screen that
// covers the spa leaves only its own buttons, as it does for a pointer.
//
// A press is a tap at the focused target's point, queued for the next
// frame's input step: keys and pads reach the game only through the same hit
// test a pointer does (and a replay records them as taps).
//
// Each refresh (in the late step of a frame, while the ring is shown or an
// action waits), the focus:
//   - jumps to a stop marked takesFocus that was not one the frame before,
//     or was for another reason (a screen's main button as it opens, the
//     tables a newly chosen visitor can go to);
//   - otherwise stays on its object while that is still a stop;
//   - otherwise goes to the stop nearest to where it was.
// The ring shows from the first action on and hides when the pointer is
// used (HideRing), as a console game does.

#include <vector>

#include "engine/input/FocusTarget.h"

namespace engine {

enum class FocusAction {
  Next,      // Tab, the pad's right shoulder: the next stop, wrapping round
  Previous,  // Shift+Tab, the left shoulder
  Up,        // arrows and D-pad: the nearest stop that way (within about 63 degrees), if any
  Down,
  Left,
  Right,
  Press,     // Enter, Space, the pad's A: taps the focused stop
  Back,      // Escape, the pad's B: taps the topmost stop marked isBack, if any
};

class FocusNavigator {
 public:
  // Queues an action for the late step of this frame (hooking the step in
  // on first use). While the ring is hidden the first action only shows it,
  // on the stop it kept or else on the first stop (a takesFocus one if there
  // is one); Back works without a focus.
  static void Queue(FocusAction action);
  // How many actions this world has queued so far: a key or pad player's
  // sign of life, as Input::HandedTapCount is a pointer player's.
  static unsigned long long QueuedActionCount();

  // The focused stop as of the last refresh; null while the ring is hidden
  // or there is nothing to focus. Valid until the next refresh.
  static const FocusTarget* Focused();
  static bool RingShown();
  // The pointer was used: no ring until the next action, which only shows
  // it again (the focus is kept).
  static void HideRing();

  // Every stop as of the last refresh, in Tab order.
  static const std::vector<FocusTarget>& Targets();
  // Finds the stops and settles the focus now (the late step does it each
  // frame while it matters; tests call it directly).
  static void Refresh();

 private:
  static void Step();
  static void Apply(FocusAction action);
};

}  // namespace engine
