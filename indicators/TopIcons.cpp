#include "indicators/TopIcons.h"

#include "engine/text/NumberFormat.h"
#include "indicators/ScreenPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

using namespace Treatment;

namespace Indicators {

void TopIcons::Set(const glm::vec3& worldPoint) { Indicators::PlaceOverWorldPoint(*sceneObject(), worldPoint); }

namespace {

bool Shown(const engine::SceneObject* o) { return o != nullptr && o->activeInHierarchy(); }

engine::ScreenRect Union(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  if (a.size == glm::vec2(0.0f)) return b;
  const glm::vec2 lo = glm::min(a.min, b.min);
  return {lo, glm::max(a.max(), b.max()) - lo};
}

// Overlap of two rects grown by `gap`: positive on both axes when they touch
// or come closer than `gap`.
glm::vec2 Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b, float gap) {
  return glm::min(a.max(), b.max()) + glm::vec2(gap) - glm::max(a.min, b.min);
}

}  // namespace

engine::ScreenRect TopIcons::ShownRect() const {
  engine::ScreenRect shown;
  const engine::SceneObject* parts[] = {icon ? icon->sceneObject() : nullptr,
                                        moneyPanel ? moneyPanel->sceneObject() : nullptr,
                                        timerImage ? timerImage->sceneObject()->GetParent() : nullptr};
  for (const engine::SceneObject* part : parts) {
    if (!Shown(part)) continue;
    if (const auto* r = part->GetComponent<engine::UIRect>()) shown = Union(shown, r->GetScreenRect());
  }
  return shown;
}

void TopIcons::SetAbove(const glm::vec3& headTop) {
  engine::Camera* camera = engine::Camera::main();
  auto* rect = sceneObject()->GetComponent<engine::UIRect>();
  if (camera == nullptr || rect == nullptr) return;
  const glm::vec3 s = camera->WorldToScreenPoint(headTop);
  const glm::vec2 head(s.x, s.y);
  rect->SetScreenPosition(head);
  const engine::ScreenRect first = ShownRect();
  glm::vec2 lift(0.0f, first.size.y > 0.0f ? head.y + kHeadGap - first.min.y : 0.0f);
  Indicators::PlaceOverScreenPoint(*rect, head, lift);
  // Neighbours in a fixed order (their place under the parent): the nudge is
  // the same every run. The smaller way out wins; sideways away from the
  // other's centre, or upwards, never down onto the head.
  engine::SceneObject* parent = sceneObject()->GetParent();
  if (parent == nullptr || first.size.y <= 0.0f) return;
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
      engine::SceneObject* other = parent->GetChild(i);
      if (other == sceneObject() || !Shown(other)) continue;
      const auto* group = other->GetComponent<TopIcons>();
      if (group == nullptr) continue;
      const engine::ScreenRect theirs = group->ShownRect();
      const engine::ScreenRect mine = ShownRect();
      if (theirs.size == glm::vec2(0.0f) || mine.size == glm::vec2(0.0f)) continue;
      const glm::vec2 o = Overlap(mine, theirs, kNeighbourGap);
      if (o.x <= 0.0f || o.y <= 0.0f) continue;
      const float side = mine.center().x >= theirs.center().x ? 1.0f : -1.0f;
      if (o.x <= o.y) {
        lift.x += side * o.x;
      } else {
        lift.y += theirs.max().y + kNeighbourGap - mine.min.y;
      }
      Indicators::PlaceOverScreenPoint(*rect, head, lift);
      moved = true;
    }
    if (!moved) break;
  }
}

void TopIcons::Set(IconsInfo::EPreference preference) {
  if (!icon) return;
  const IconsInfo* info = icons ? icons->Find(preference) : nullptr;
  // Assigning in place keeps the text's buffer: no allocation once warm.
  if (info != nullptr) {
    icon->sprite = info->SmallIcon;
  } else {
    icon->sprite.clear();
  }
  // A visitor without a preference has nothing to show there: a placeholder
  // would float by its side as a grey disc.
  icon->sceneObject()->SetActive(preference != IconsInfo::EPreference::None && !icon->sprite.empty());
}

void TopIcons::Set(std::int64_t value) {
  if (moneyText) moneyText->text = engine::NumberFormat::Shown(value);
}

void TopIcons::ShowMoney() {
  if (moneyPanel) moneyPanel->sceneObject()->SetActive(true);
}

void TopIcons::HideMoney() {
  if (moneyPanel) moneyPanel->sceneObject()->SetActive(false);
}

void TopIcons::ShowTimer() {
  if (timerImage && timerImage->sceneObject()->GetParent() != nullptr)
    timerImage->sceneObject()->GetParent()->SetActive(true);
}

void TopIcons::HideTimer() {
  if (timerImage && timerImage->sceneObject()->GetParent() != nullptr)
    timerImage->sceneObject()->GetParent()->SetActive(false);
}

void TopIcons::TimerFill(float value) {
  if (timerImage) timerImage->fillAmount = value;
}

void TopIcons::SetTimerText(const std::string& value) {
  if (timerText) timerText->text = value;
}

void TopIcons::HideEverything() {
  HideTimer();
  HideMoney();
}

void TopIcons::Commission() { sceneObject()->SetActive(true); }

void TopIcons::Decommission() {
  // ReturnToOwnPool clears the commissioned mark, so a second call stops here.
  if (!IsCommissioned()) return;
  ReturnToOwnPool();
  sceneObject()->SetActive(false);
}

}  // namespace Indicators
