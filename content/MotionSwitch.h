#pragma once
// The settings panel's "Less motion" switch: reduced motion on and off, kept
// in the settings file at each press. It shows what holds now, so before the
// first press it shows the platform's own preference.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/DisabledStateBtn.h"

namespace Content {

class MotionSwitch : public engine::Component {
  ENGINE_COMPONENT(MotionSwitch)
 public:
  engine::Handle<UI::Buttons::DisabledStateBtn> _switch;  // authored

 protected:
  // Shows the setting and listens to the switch.
  void OnCreate() override;

 private:
  void Flip();

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_switch", _switch);
  }
};

}  // namespace Content
