#pragma once
// What a button means to keys and pads (FocusNavigator): put on a button's
// object by the screen that authors it. A button without one is an ordinary
// stop of the focus ring.

#include "engine/core/Component.h"

namespace engine {

class FocusRole : public Component {
  ENGINE_COMPONENT(FocusRole)

 public:
  FocusRole() = default;
  FocusRole(const FocusRole& other) = default;

  // The ring jumps here when the button becomes reachable (a screen's main
  // button: Play, Continue), so a screen opens with its answer in focus.
  bool takesFocus = false;
  // Escape or the pad's B presses it (a close or cancel button); the
  // topmost reachable one wins.
  bool isBack = false;

  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("takesFocus", takesFocus);
    v("isBack", isBack);
  }
};

}  // namespace engine
