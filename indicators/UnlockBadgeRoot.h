#pragma once
// The pool and parent of every price badge.


#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/world/InstanceSlot.h"
#include "engine/core/RingQueue.h"
#include "indicators/UnlockBadge.h"

namespace Indicators {

class UnlockBadgeRoot : public engine::Component {
  ENGINE_COMPONENT(UnlockBadgeRoot)
 public:
  engine::Handle<UnlockBadge> template_;  // deactivated when the root is created

  static UnlockBadgeRoot* Instance() { return _instance.Get(); }
  // The badge returned earliest, left inactive; or a new (inactive) copy of
  // the template. The caller activates it when it shows it.
  UnlockBadge* Get();
  // Deactivates the badge and appends it to the pool; empty is ignored.
  void Dispose(UnlockBadge* unlockBadge);
  std::size_t PooledCount() const { return unlockBadgePool.size(); }

 protected:
  void OnCreate() override;

 private:
  engine::RingQueue<engine::Handle<UnlockBadge>> unlockBadgePool;
  static constexpr engine::InstanceSlot<UnlockBadgeRoot> _instance{};
};

}  // namespace Indicators
