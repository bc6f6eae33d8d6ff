/*
 * Keeps the price badges in one pool, which OnCreate sets up and fills, so it has to run before
 * the first Get.
 */
#include "indicators/UnlockBadgeRoot.h"

#include "engine/core/SceneObject.h"

namespace Indicators {

void UnlockBadgeRoot::OnCreate() {
  RegisterInstance();
  // A copy made later, when the pool is empty, starts inactive only because the template is.
  if (template_) template_->sceneObject()->SetActive(false);
  unlockBadgePool.Template = template_ ? template_->sceneObject() : nullptr;
  unlockBadgePool.ElementParent = sceneObject();
  unlockBadgePool.InitializeObjects(preWarmBadges - unlockBadgePool.GetTotalObjectCount(), false);
}

UnlockBadge* UnlockBadgeRoot::Get() { return unlockBadgePool.Take<UnlockBadge>(); }

void UnlockBadgeRoot::Dispose(UnlockBadge* unlockBadge) {
  if (unlockBadge == nullptr) return;
  unlockBadge->sceneObject()->SetActive(false);
  unlockBadgePool.ReturnToPool(*unlockBadge);
}

}  // namespace Indicators
