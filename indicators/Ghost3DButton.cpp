/*
 * Switches the ghost model to match a preference and turns taps into the stored unlock action.
 * SetPreference picks the look and keeps its index for CurrentLook, while GetSetting and
 * BadgePlace search the list again by preference.
 */
#include "indicators/Ghost3DButton.h"

#include <string>

#include "engine/log/Log.h"

using namespace Treatment;

namespace Indicators {

void Ghost3DButton::SetPreference(IconsInfo::EPreference value) {
  preference = value;
  int found = -1;
  // Every look is hidden before one is shown, so the previous ghost cannot stay visible. Matches
  // at 1 and 2 leave found at 2.
  for (std::size_t i = 0; i < visualisationSettings.size(); ++i) {
    VisualisationSetting& look = visualisationSettings[i];
    if (look.visual) look.visual->SetActive(false);
    if (look.badgePlace) look.badgePlace->SetActive(false);
    if (look.Preference == value) found = static_cast<int>(i);  // the last match wins
  }
  setting = found;
  if (found >= 0) {
    VisualisationSetting& look = visualisationSettings[static_cast<std::size_t>(found)];
    if (look.visual) look.visual->SetActive(true);
    badgePlace = look.badgePlace;
    return;
  }
  engine::Log::Error("No visualisation for " + std::string(ToString(value)) + " on " + std::string(GetName()) +
                         " set None",
                     this);
  // The check ends the recursion after one retry: with no look for None either, setting stays -1
  // and CurrentLook returns nullptr.
  if (value != IconsInfo::EPreference::None) SetPreference(IconsInfo::EPreference::None);
}

const Ghost3DButton::VisualisationSetting* Ghost3DButton::GetSetting() const {
  for (const VisualisationSetting& look : visualisationSettings)
    if (look.Preference == preference) return &look;
  return nullptr;
}

// The stored index holds only while visualisationSettings keeps its order and size after
// SetPreference.
const Ghost3DButton::VisualisationSetting* Ghost3DButton::CurrentLook() const {
  return setting >= 0 ? &visualisationSettings[static_cast<std::size_t>(setting)] : nullptr;
}

engine::SceneObject* Ghost3DButton::BadgePlace() const {
  const VisualisationSetting* look = GetSetting();
  return look != nullptr ? look->badgePlace.Get() : nullptr;
}

void Ghost3DButton::Set(const glm::vec3& position, const glm::quat& rotation) {
  sceneObject()->SetPosition(position);
  sceneObject()->SetRotation(rotation);
}

void Ghost3DButton::OnTap() {
  if (interactable && OnUnlockButton) OnUnlockButton();
}

}  // namespace Indicators
