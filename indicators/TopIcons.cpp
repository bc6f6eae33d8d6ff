#include "indicators/TopIcons.h"

#include "engine/text/NumberFormat.h"
#include "indicators/ScreenPlacement.h"

using namespace Treatment;

namespace Indicators {

void TopIcons::Set(const glm::vec3& worldPoint) { Indicators::PlaceOverWorldPoint(*sceneObject(), worldPoint); }

void TopIcons::Set(IconsInfo::EPreference preference) {
  if (!icon) return;
  const IconsInfo* info = icons ? icons->Find(preference) : nullptr;
  // Assigning in place keeps the text's buffer: no allocation once warm.
  if (info != nullptr) {
    icon->sprite = info->SmallIcon;
  } else {
    icon->sprite.clear();
  }
  // A visitor without a preference has nothing to show there: a placeholder
  // would float by its side as a grey disc.
  icon->sceneObject()->SetActive(preference != IconsInfo::EPreference::None && !icon->sprite.empty());
}

void TopIcons::Set(std::int64_t value) {
  if (moneyText) moneyText->text = engine::NumberFormat::Shown(value);
}

void TopIcons::ShowMoney() {
  if (moneyPanel) moneyPanel->sceneObject()->SetActive(true);
}

void TopIcons::HideMoney() {
  if (moneyPanel) moneyPanel->sceneObject()->SetActive(false);
}

void TopIcons::ShowTimer() {
  if (timerImage && timerImage->sceneObject()->GetParent() != nullptr)
    timerImage->sceneObject()->GetParent()->SetActive(true);
}

void TopIcons::HideTimer() {
  if (timerImage && timerImage->sceneObject()->GetParent() != nullptr)
    timerImage->sceneObject()->GetParent()->SetActive(false);
}

void TopIcons::TimerFill(float value) {
  if (timerImage) timerImage->fillAmount = value;
}

void TopIcons::SetTimerText(const std::string& value) {
  if (timerText) timerText->text = value;
}

void TopIcons::HideEverything() {
  HideTimer();
  HideMoney();
}

void TopIcons::Commission() { sceneObject()->SetActive(true); }

void TopIcons::Decommission() {
  if (!IsCommissioned()) return;
  ReturnToOwnPool();
  sceneObject()->SetActive(false);
}

}  // namespace Indicators
