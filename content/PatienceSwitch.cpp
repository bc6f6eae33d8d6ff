/*
 * Ties one switch to the relaxed-patience setting: creation shows the current value, and a press
 * inverts it, saves and shows it again.
 */
#include "content/PatienceSwitch.h"

#include <string>

#include "engine/log/Log.h"
#include "profile/PlayerSettings.h"

namespace Content {

void PatienceSwitch::OnCreate() {
  if (!_switch) return;
  _switch->SetState(Profile::PlayerSettings::RelaxedPatience());
  if (engine::UIButton* button = _switch->OnClick()) button->AddListener([this] { Flip(); });
}

void PatienceSwitch::Flip() {
  Profile::PlayerSettings::SetRelaxedPatience(!Profile::PlayerSettings::RelaxedPatience());
  // Save reports failure as a non-empty string; that only logs a warning, and the flipped value is
  // not rolled back.
  if (const std::string error = Profile::PlayerSettings::Save(); !error.empty()) {
    engine::Log::Warning("PatienceSwitch:: the setting could not be kept: " + error, this);
  }
  if (_switch) _switch->SetState(Profile::PlayerSettings::RelaxedPatience());
}

}  // namespace Content
