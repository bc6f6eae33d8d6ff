#pragma once
// The parent and the two pools of every visitor indicator and table badge.
// Indicators are handed out and given back, never destroyed in play; the
// pools are filled when the root is created, so that play never copies a
// template.
//
// Promises:
// - Get hands out the indicator given back earliest, activated; only when
//   none is waiting is a new copy of the template made, under the root.
// - Release takes back only an indicator of this root (another is refused
//   with a warning, and left hidden); giving one back twice is harmless.
// - Instance() is the root created last.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "indicators/BigIconBadge.h"
#include "indicators/TopIcons.h"
#include "pooling/GenericPool.h"
#include "utility/SingleInstance.h"

namespace Indicators {

class TopIconsRoot : public engine::Component, public Utility::SingleInstance<TopIconsRoot> {
  ENGINE_COMPONENT(TopIconsRoot)
 public:
  engine::Handle<TopIcons> topIconsTemplate;      // template of new visitor groups
  engine::Handle<BigIconBadge> bigIconTemplate;   // template of new table badges
  std::int32_t preWarmSmallIcons = 0;             // visitor groups made ahead when the root is created
  std::int32_t preWarmBigIcons = 0;               // table badges made ahead

  // The group released earliest, activated; a new copy of the template when
  // none is waiting.
  TopIcons* GetSmallIcon();
  BigIconBadge* GetBigIcon();
  // Back into the pool (appended), then deactivated.
  void Release(TopIcons* topIcons);
  void Release(BigIconBadge* bigIconBadge);

  std::size_t PooledSmallIcons() const { return static_cast<std::size_t>(topIconsPool.AvailableElementsCount()); }
  std::size_t PooledBigIcons() const { return static_cast<std::size_t>(bigIconPool.AvailableElementsCount()); }
  const Pooling::GenericPool& SmallIconPool() const { return topIconsPool; }
  const Pooling::GenericPool& BigIconPool() const { return bigIconPool; }

 protected:
  void OnCreate() override;

 private:
  Pooling::GenericPool topIconsPool;  // visitor groups
  Pooling::GenericPool bigIconPool;   // table badges

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("topIconsTemplate", topIconsTemplate);
    v("bigIconTemplate", bigIconTemplate);
    v("preWarmSmallIcons", preWarmSmallIcons);
    v("preWarmBigIcons", preWarmBigIcons);
    v("topIconsPool", topIconsPool);
    v("bigIconPool", bigIconPool);
  }
};

}  // namespace Indicators
