/*
 * Scales a panel's rectangles with the text size. OnCreate records their authored values, and
 * Apply computes from those records, at creation and on each size change, so repeated changes
 * never compound.
 */
#include "content/GrowWithTextSize.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "profile/PlayerSettings.h"

namespace Content {

void GrowWithTextSize::OnCreate() {
  std::vector<engine::UIRect*> rects;
  sceneObject()->GetComponentsInChildren(rects, true);
  _authored.clear();
  for (engine::UIRect* rect : rects) {
    const bool keepsHeight = std::any_of(_heightsLeftAlone.begin(), _heightsLeftAlone.end(),
                                         [rect](const engine::Handle<engine::UIRect>& h) { return h.Get() == rect; });
    _authored.push_back({engine::Handle<engine::UIRect>(rect), rect->sizeDelta, rect->anchoredPosition, keepsHeight});
  }
  const auto* own = sceneObject()->GetComponent<engine::UIRect>();
  // Zero here means the width is unknown, and Apply then sets no cap.
  _panelWidth = _contentWidth > 0.0f ? _contentWidth : own != nullptr ? own->sizeDelta.x : 0.0f;
  Apply();
  _subscriptions.Add(Profile::PlayerSettings::TextSizeChanged.Subscribe([this] { Apply(); }));
}

void GrowWithTextSize::Apply() {
  const float wanted = Profile::PlayerSettings::TextGrowth(_widthShare);
  // With a panel of 800 and a maximum of 1040 the cap is 1.3, so a wanted 1.5 gives 1.3. A panel
  // already wider than the maximum stays at 1 instead of shrinking.
  _widthFactor = _panelWidth > 0.0f ? std::max(1.0f, std::min(wanted, _maxWidth / _panelWidth)) : wanted;
  _heightFactor = Profile::PlayerSettings::TextGrowth(_heightShare);
  for (const Authored& a : _authored) {
    engine::UIRect* rect = a.rect.Get();
    if (rect == nullptr) continue;
    rect->sizeDelta.x = a.size.x * _widthFactor;
    rect->anchoredPosition.x = a.position.x * _widthFactor;
    // The vertical offset is left alone too, not just the height.
    if (a.keepsHeight) continue;
    rect->sizeDelta.y = a.size.y * _heightFactor;
    rect->anchoredPosition.y = a.position.y * _heightFactor;
  }
}

}  // namespace Content
