/*
 * Keeps one switch in step with the reduced-motion setting, showing it at creation and again after
 * a press.
 */
#include "content/MotionSwitch.h"

#include <string>

#include "engine/log/Log.h"
#include "profile/PlayerSettings.h"

namespace Content {

void MotionSwitch::OnCreate() {
  if (!_switch) return;
  _switch->SetState(Profile::PlayerSettings::ReducedMotion());
  if (engine::UIButton* button = _switch->OnClick()) button->AddListener([this] { Flip(); });
}

// Redraws from the setting read back, not from the switch; a failed save is logged and the change
// is not undone.
void MotionSwitch::Flip() {
  Profile::PlayerSettings::SetReducedMotion(!Profile::PlayerSettings::ReducedMotion());
  if (const std::string error = Profile::PlayerSettings::Save(); !error.empty()) {
    engine::Log::Warning("MotionSwitch:: the setting could not be kept: " + error, this);
  }
  if (_switch) _switch->SetState(Profile::PlayerSettings::ReducedMotion());
}

}  // namespace Content
