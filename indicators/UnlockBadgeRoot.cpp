#include "indicators/UnlockBadgeRoot.h"

#include "engine/core/Scene.h"

namespace Indicators {

void UnlockBadgeRoot::OnCreate() {
  _instance.Set(this);
  if (template_) template_->sceneObject()->SetActive(false);
}

UnlockBadge* UnlockBadgeRoot::Get() {
  while (!unlockBadgePool.empty()) {
    UnlockBadge* badge = unlockBadgePool.front().Get();
    unlockBadgePool.pop_front();
    if (badge != nullptr) return badge;
  }
  if (!template_) return nullptr;
  engine::SceneObject* copy = engine::Scene::Current().Clone(*template_->sceneObject(), sceneObject());
  copy->SetActive(false);
  return copy->GetComponent<UnlockBadge>();
}

void UnlockBadgeRoot::Dispose(UnlockBadge* unlockBadge) {
  if (unlockBadge == nullptr) return;
  unlockBadge->sceneObject()->SetActive(false);
  unlockBadgePool.emplace_back(unlockBadge);
}

}  // namespace Indicators
