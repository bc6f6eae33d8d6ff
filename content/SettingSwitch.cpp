/*
 * Ties a switch to one setting that it reaches only through the two authored functions. What the
 * switch shows is read back through _read each time, so no copy here can drift.
 */
#include "content/SettingSwitch.h"

#include <string>

#include "engine/log/Log.h"
#include "profile/PlayerSettings.h"

namespace Content {

void SettingSwitch::OnCreate() {
  if (!_switch || _read == nullptr || _write == nullptr) return;
  _switch->SetState(_read());
  if (engine::UIButton* button = _switch->OnClick()) button->AddListener([this] { Flip(); });
}

void SettingSwitch::Flip() {
  _write(!_read());
  // A failed save is logged and the flip stands.
  if (const std::string error = Profile::PlayerSettings::Save(); !error.empty()) {
    engine::Log::Warning(std::string(_name) + ":: the setting could not be kept: " + error, this);
  }
  if (_switch) _switch->SetState(_read());
}

}  // namespace Content
