#include "indicators/BigIconBadge.h"

#include "engine/core/SceneObject.h"
#include "indicators/ScreenPlacement.h"

using namespace Treatment;

namespace Indicators {

void BigIconBadge::Set(IconsInfo::EPreference preference) {
  if (!image) return;
  const IconsInfo* info = icons ? icons->Find(preference) : nullptr;
  if (info != nullptr) {
    image->sprite = info->BigIcon;
  } else {
    image->sprite.clear();
  }
  // Pooled badges move between tables: a plain table hides the icon, so the
  // next (perk) table must show it again.
  image->sceneObject()->SetActive(!image->sprite.empty());
}

void BigIconBadge::Set(const glm::vec3& worldPoint) { Indicators::PlaceOverWorldPoint(*sceneObject(), worldPoint); }

void BigIconBadge::Commission() { sceneObject()->SetActive(true); }

void BigIconBadge::Decommission() {
  if (!IsCommissioned()) return;
  ReturnToOwnPool();
  sceneObject()->SetActive(false);
}

}  // namespace Indicators
