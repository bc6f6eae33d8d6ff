/*
 * Owns the pools of both indicator kinds and hands their elements out and back. OnCreate has to
 * run before the first Get, because it gives each pool its template and parent.
 */
#include "indicators/TopIconsRoot.h"

#include "engine/core/SceneObject.h"

namespace Indicators {

namespace {

// Makes only the shortfall: with preWarm 10 and 4 elements already held, 6 are added, and a
// difference below 1 adds none.
template <class T>
void SetUp(Pooling::GenericPool& pool, const engine::Handle<T>& tmpl, engine::SceneObject* root, std::int32_t preWarm) {
  pool.Template = tmpl ? tmpl->sceneObject() : nullptr;
  pool.ElementParent = root;
  // Made inactive where the template stands; each user places its own.
  pool.InitializeObjects(preWarm - pool.GetTotalObjectCount(), false);
}

}  // namespace

void TopIconsRoot::OnCreate() {
  RegisterInstance();
  SetUp(topIconsPool, topIconsTemplate, sceneObject(), preWarmSmallIcons);
  SetUp(bigIconPool, bigIconTemplate, sceneObject(), preWarmBigIcons);
}

TopIcons* TopIconsRoot::GetSmallIcon() { return topIconsPool.Take<TopIcons>(); }

BigIconBadge* TopIconsRoot::GetBigIcon() { return bigIconPool.Take<BigIconBadge>(); }

void TopIconsRoot::Release(TopIcons* topIcons) {
  if (topIcons == nullptr) return;
  // Filing the element does not hide it, so deactivating is a step of its own.
  topIconsPool.ReturnToPool(*topIcons);
  topIcons->sceneObject()->SetActive(false);
}

void TopIconsRoot::Release(BigIconBadge* bigIconBadge) {
  if (bigIconBadge == nullptr) return;
  bigIconPool.ReturnToPool(*bigIconBadge);
  bigIconBadge->sceneObject()->SetActive(false);
}

}  // namespace Indicators
