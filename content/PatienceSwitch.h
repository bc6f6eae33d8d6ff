#pragma once
// The settings panel's "More time" switch: relaxed patience on and off, kept
// in the settings file at each press (so it holds across restarts).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/DisabledStateBtn.h"

namespace Content {

class PatienceSwitch : public engine::Component {
  ENGINE_COMPONENT(PatienceSwitch)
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
