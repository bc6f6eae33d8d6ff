#pragma once
// A settings-panel switch for one on/off player setting ("More time", "Less
// motion"): it shows what holds now, flips the setting at each press and
// keeps it in the settings file at once, so the next start reads it back.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/DisabledStateBtn.h"

namespace Content {

class SettingSwitch : public engine::Component {
  ENGINE_COMPONENT(SettingSwitch)
 public:
  engine::Handle<UI::Buttons::DisabledStateBtn> _switch;  // authored
  bool (*_read)() = nullptr;                             // authored; the setting as it holds now
  void (*_write)(bool on) = nullptr;                     // authored; sets it (not yet kept)
  const char* _name = "SettingSwitch";                   // authored; names the switch in the log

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
    v("_read", _read);
    v("_write", _write);
    v("_name", _name);
  }
};

}  // namespace Content
