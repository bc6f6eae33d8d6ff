/*
 * Runs a timed show for each finish press it hears: Play resets everything, writes the headline
 * and starts Celebrate, which brings in the banner, calls Burst for the coins, then closes and
 * opens the veil. The tweens they start are kept in `_tweens`, so that HideAll can kill those
 * still running. HideAll is the one reset, used at creation, on disable, before a restart and at
 * the normal end.
 */
#include "flow/screens/LevelCompleteCelebration.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tweens.h"
#include "flow/level/FinishButton.h"
#include "flow/screens/ScreenText.h"
#include "profile/PlayerSettings.h"

namespace Flow {

std::string LevelCompleteCelebration::HeadlineFor(std::int32_t levelIndex) {
  return UI::Screens::FormatLevel(engine::Tr("Level {0} complete!"), levelIndex);
}

void LevelCompleteCelebration::OnCreate() {
  _ltt.Add(FinishButton::Finished.Subscribe([this](const FinishedLevel& level) { Play(level); }));
  HideAll();
}

void LevelCompleteCelebration::OnDisable() {
  HideAll();
}

void LevelCompleteCelebration::HideAll() {
  // Killed before the objects are reset, so that no running tween writes over the values set
  // below.
  for (engine::Tween& t : _tweens) t.Kill();
  _tweens.clear();
  _playing = false;
  if (engine::UIGroup* group = banner.Get()) group->sceneObject()->SetActive(false);
  for (const auto& coin : coins)
    if (engine::UIImage* image = coin.Get()) image->sceneObject()->SetActive(false);
  if (engine::UIImage* v = veil.Get()) {
    v->color.a = 0.0f;
    v->sceneObject()->SetActive(false);
  }
}

void LevelCompleteCelebration::Play(const FinishedLevel& level) {
  // The subscription lasts from creation to destruction, so a press can arrive while the object is
  // hidden; it is ignored.
  if (!sceneObject()->activeInHierarchy()) return;
  HideAll();
  // Without this, a Celebrate still waiting from the previous press would wake in the middle of
  // the new show and hide its banner and coins early.
  StopAllRoutines();
  _playing = true;
  if (engine::UIText* text = headline.Get()) text->text = HeadlineFor(level.levelIndex);
  StartRoutine(Celebrate());
}

engine::Routine LevelCompleteCelebration::Celebrate() {
  if (engine::UIGroup* group = banner.Get()) {
    engine::SceneObject* o = group->sceneObject();
    group->alpha = 0.0f;
    o->localScale = glm::vec3(0.6f);
    o->SetActive(true);
    _tweens.push_back(engine::Tweens::Fade(group, 1.0f, 0.25f));
    if (Profile::PlayerSettings::ReducedMotion()) {
      o->localScale = glm::vec3(1.0f);  // it fades in where it stands
    } else {
      // OutBack runs a little past full size before it settles, which gives the pop.
      _tweens.push_back(engine::Tweens::Scale(o, 1.0f, 0.45f).SetEase(engine::Ease::OutBack));
    }
  }
  Burst();
  co_await engine::WaitSeconds(kBannerSeconds);
  if (engine::UIGroup* group = banner.Get()) _tweens.push_back(engine::Tweens::Fade(group, 0.0f, 0.3f));
  // Waits 2.75 - 0.35 - 2.3 = 0.1 s, so the veil starts to close 2.4 s after the press and is shut
  // at 2.75 s.
  co_await engine::WaitSeconds(kVeilClosedAt - kVeilCloseSeconds - kBannerSeconds);
  if (engine::UIImage* v = veil.Get()) {
    v->color.a = 0.0f;
    v->sceneObject()->SetActive(true);
    _tweens.push_back(engine::Tweens::Fade(v, 1.0f, kVeilCloseSeconds).SetEase(engine::Ease::InOutSine));
  }
  // Past the swap (and the frame it is made in), the new room is there.
  co_await engine::WaitSeconds(FinishButton::kSequenceSeconds - kVeilClosedAt + kVeilCloseSeconds + 0.05f);
  // The wait above counts from the start of the veil's closing, hence the added kVeilCloseSeconds:
  // from 2.4 s it lasts 3 - 2.75 + 0.35 + 0.05 = 0.65 s and ends at 3.05 s.
  if (engine::UIGroup* group = banner.Get()) group->sceneObject()->SetActive(false);
  if (engine::UIImage* v = veil.Get())
    _tweens.push_back(engine::Tweens::Fade(v, 0.0f, kVeilOpenSeconds).SetEase(engine::Ease::InOutSine));
  co_await engine::WaitSeconds(kDoneAt - FinishButton::kSequenceSeconds - 0.05f);
  HideAll();
}

// Coin i takes the middle of its share of an arc from 36 to 144 degrees: five coins go to 46.8,
// 68.4, 90, 111.6 and 133.2. An empty handle still counts, so it leaves a gap and the others keep
// their angles.
void LevelCompleteCelebration::Burst() {
  engine::UIRect* from = burstFrom.Get();
  if (from == nullptr || coins.empty()) return;
  const engine::ScreenRect r = from->GetScreenRect();
  const glm::vec2 start = r.min + r.size * 0.5f;
  const auto count = static_cast<float>(coins.size());
  const bool still = Profile::PlayerSettings::ReducedMotion();
  for (std::size_t i = 0; i < coins.size(); ++i) {
    engine::UIImage* coin = coins[i].Get();
    if (coin == nullptr) continue;
    auto* rect = coin->sceneObject()->GetComponent<engine::UIRect>();
    if (rect == nullptr) continue;
    coin->sceneObject()->SetActive(true);
    coin->color.a = 1.0f;
    rect->SetScreenPosition(start);
    // A fan opening upwards (screen y grows upwards), near and far coins in turn.
    const float angle = 0.2f * 3.14159265f + 0.6f * 3.14159265f * (static_cast<float>(i) + 0.5f) / count;
    const float reach = (i % 2 == 0) ? 520.0f : 340.0f;
    // Read after SetScreenPosition, so anchoredPosition is the button's centre in the coin's own
    // layout units, and `reach` is measured in those units too.
    const glm::vec2 to = rect->anchoredPosition + reach * glm::vec2(std::cos(angle), std::sin(angle));
    if (still) {
      // The fan fades in where the burst would have thrown it.
      rect->anchoredPosition = to;
      coin->color.a = 0.0f;
      _tweens.push_back(engine::Tweens::Fade(coin, 1.0f, kBurstSeconds));
    } else {
      _tweens.push_back(engine::Tweens::AnchoredPosition(rect, to, kBurstSeconds).SetEase(engine::Ease::OutCubic));
    }
    // The delay lets the flight, or the fade-in with reduced motion, end before this fade takes
    // over the alpha: the coin is gone at 0.8 + 0.4 = 1.2 s.
    _tweens.push_back(engine::Tweens::Fade(coin, 0.0f, 0.4f).SetDelay(kBurstSeconds));
  }
}

}  // namespace Flow
