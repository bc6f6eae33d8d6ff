#pragma once
// The small indicator over a visitor: preference icon, money label and the
// countdown timer (radial fill and whole seconds). Pooled by TopIconsRoot:
// handed out active, hidden when given back; what it shows is not reset
// between users.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "indicators/IconDataAsset.h"
#include "pooling/IGenericPoolElement.h"

namespace Indicators {

class TopIcons : public Pooling::IGenericPoolElement {
  ENGINE_COMPONENT(TopIcons)
 public:
  engine::Handle<engine::UIText> moneyText;    // the money label's text
  engine::Handle<engine::UIImage> timerImage;  // radial fill; its parent is the timer group
  engine::Handle<engine::UIText> timerText;    // whole seconds left
  engine::Handle<engine::UIImage> moneyPanel;  // shown and hidden as the money label
  engine::Handle<engine::UIImage> icon;        // preference icon; hidden for no preference
  IconDataAssetRef icons;                      // sprite source

  // Places the group at the main camera's screen point of `worldPoint`
  // (converted once per call).
  void Set(const glm::vec3& worldPoint);
  // Places the group so that what it shows lies clear above the screen point
  // of `headTop` (kHeadGap pixels over it), then nudges it off the shown
  // area of every other active group under the same parent, so neighbours
  // keep a visible gap; the canvas's edge margin is kept throughout.
  void SetAbove(const glm::vec3& headTop);
  // The screen area of what the group shows now (icon, money, timer), empty
  // when it shows nothing.
  engine::ScreenRect ShownRect() const;
  static constexpr float kHeadGap = 6.0f;
  static constexpr float kNeighbourGap = 6.0f;
  // Shows the small icon of the first record for `preference`; no preference
  // shows none.
  void Set(Treatment::IconsInfo::EPreference preference);
  // Shows `value` as a plain decimal integer.
  void Set(std::int64_t value);
  void ShowMoney();
  void HideMoney();
  void ShowTimer();
  void HideTimer();
  // Fill fraction of the timer, 0 to 1.
  void TimerFill(float value);
  void SetTimerText(const std::string& value);
  // HideTimer, then HideMoney; the preference icon stays.
  void HideEverything();

  // Shows the group.
  void Commission() override;
  // If handed out: back into its pool, hidden.
  void Decommission() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Pooling::IGenericPoolElement::VisitFields(v);
    v("moneyText", moneyText);
    v("timerImage", timerImage);
    v("timerText", timerText);
    v("moneyPanel", moneyPanel);
    v("icon", icon);
    v("icons", icons);
  }
};

}  // namespace Indicators
