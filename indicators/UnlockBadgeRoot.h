#pragma once
// The pool and parent of every price badge. Filled when the root is created,
// so that play never copies the template.
//
// Promises:
// - Get never returns an active badge: the one returned earliest, or a new
//   copy of the (deactivated) template.
// - Dispose takes back only a badge of this root (another is refused with a
//   warning, and left hidden); an empty argument is ignored.
// - Instance() is the root created last.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "indicators/UnlockBadge.h"
#include "pooling/GenericPool.h"
#include "utility/SingleInstance.h"

namespace Indicators {

class UnlockBadgeRoot : public engine::Component, public Utility::SingleInstance<UnlockBadgeRoot> {
  ENGINE_COMPONENT(UnlockBadgeRoot)
 public:
  engine::Handle<UnlockBadge> template_;  // deactivated when the root is created
  std::int32_t preWarmBadges = 0;         // badges made ahead when the root is created

  // The badge returned earliest, left inactive; or a new (inactive) copy of
  // the template. The caller activates it when it shows it.
  UnlockBadge* Get();
  // Deactivates the badge and appends it to the pool; empty is ignored.
  void Dispose(UnlockBadge* unlockBadge);
  std::size_t PooledCount() const { return static_cast<std::size_t>(unlockBadgePool.AvailableElementsCount()); }
  const Pooling::GenericPool& BadgePool() const { return unlockBadgePool; }

 protected:
  void OnCreate() override;

 private:
  Pooling::GenericPool unlockBadgePool;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("template_", template_);
    v("preWarmBadges", preWarmBadges);
    v("unlockBadgePool", unlockBadgePool);
  }
};

}  // namespace Indicators
