#include "indicators/TopIconsRoot.h"

#include "engine/core/Scene.h"

namespace Indicators {

namespace {

// Takes the oldest live entry of a pool, skipping any destroyed meanwhile.
template <class T>
T* TakeOldest(engine::RingQueue<engine::Handle<T>>& pool) {
  while (!pool.empty()) {
    T* item = pool.front().Get();
    pool.pop_front();
    if (item != nullptr) return item;
  }
  return nullptr;
}

template <class T>
T* NewFromTemplate(const engine::Handle<T>& tmpl, engine::SceneObject* parent) {
  if (!tmpl) return nullptr;
  engine::SceneObject* copy = engine::Scene::Current().Clone(*tmpl->sceneObject(), parent);
  return copy->GetComponent<T>();
}

}  // namespace

void TopIconsRoot::OnCreate() { _instance.Set(this); }

TopIcons* TopIconsRoot::GetSmallIcon() {
  if (TopIcons* pooled = TakeOldest(topIconsPool)) {
    pooled->sceneObject()->SetActive(true);
    return pooled;
  }
  return NewFromTemplate(topIconsTemplate, sceneObject());
}

BigIconBadge* TopIconsRoot::GetBigIcon() {
  if (BigIconBadge* pooled = TakeOldest(bigIconPool)) {
    pooled->sceneObject()->SetActive(true);
    return pooled;
  }
  return NewFromTemplate(bigIconTemplate, sceneObject());
}

void TopIconsRoot::Release(TopIcons* topIcons) {
  if (topIcons == nullptr) return;
  topIconsPool.emplace_back(topIcons);
  topIcons->sceneObject()->SetActive(false);
}

void TopIconsRoot::Release(BigIconBadge* bigIconBadge) {
  if (bigIconBadge == nullptr) return;
  bigIconPool.emplace_back(bigIconBadge);
  bigIconBadge->sceneObject()->SetActive(false);
}

}  // namespace Indicators
