#pragma once
// The parent and the two pools of every visitor indicator and table badge.
// Indicators are handed out and given back, never destroyed in play.


#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/world/InstanceSlot.h"
#include "engine/core/RingQueue.h"
#include "indicators/BigIconBadge.h"
#include "indicators/TopIcons.h"

namespace Indicators {

class TopIconsRoot : public engine::Component {
  ENGINE_COMPONENT(TopIconsRoot)
 public:
  engine::Handle<TopIcons> topIconsTemplate;      // template of new visitor groups
  engine::Handle<BigIconBadge> bigIconTemplate;   // template of new table badges

  // The root registered last (set in its creation hook).
  static TopIconsRoot* Instance() { return _instance.Get(); }

  // The group released earliest, activated; a new copy of the template (in
  // the template's own active state) when the pool is empty.
  TopIcons* GetSmallIcon();
  BigIconBadge* GetBigIcon();
  // Back into the pool (appended), then deactivated.
  void Release(TopIcons* topIcons);
  void Release(BigIconBadge* bigIconBadge);

  std::size_t PooledSmallIcons() const { return topIconsPool.size(); }
  std::size_t PooledBigIcons() const { return bigIconPool.size(); }

 protected:
  void OnCreate() override;

 private:
  engine::RingQueue<engine::Handle<TopIcons>> topIconsPool;
  engine::RingQueue<engine::Handle<BigIconBadge>> bigIconPool;
  static constexpr engine::InstanceSlot<TopIconsRoot> _instance{};
};

}  // namespace Indicators
