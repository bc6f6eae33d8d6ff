#pragma once
// The "level complete" moment of a finish-button press, played beside the
// button's own sequence (which pays, dims the spa and swaps the layout 3 s
// after the press): a banner with the level number pops in, a burst of coins
// flies up from the button, and just before the swap a warm veil closes over
// the screen, so the next layout comes in under it and shows as the veil
// opens, never as a cut. The fanfare is the sound cues' own (they follow the
// same press). With reduced motion the banner only fades in and the coins
// fade in where the burst would have thrown them, on the same timeline.
//
// Promises:
// - Follows FinishButton::Finished; touches nothing of the button, the
//   profile or the level.
// - The veil is fully closed from kVeilClosedAt to the swap at
//   FinishButton::kSequenceSeconds and open again kVeilOpenSeconds later.
// - Everything is hidden again by kDoneAt, and at once when the component is
//   disabled; a press during a running celebration starts it afresh.
// - Takes no taps: the button's fader swallows them meanwhile.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace Flow {

struct FinishedLevel;

class LevelCompleteCelebration : public engine::Component {
  ENGINE_COMPONENT(LevelCompleteCelebration)
 public:
  LevelCompleteCelebration() = default;

  engine::Handle<engine::UIGroup> banner;     // the banner's group; its object is shown and hidden
  engine::Handle<engine::UIText> headline;    // "Level N complete!"
  engine::Handle<engine::UIRect> burstFrom;   // where the coins fly from (the finish button)
  std::vector<engine::Handle<engine::UIImage>> coins;  // the burst's coins, hidden between bursts
  engine::Handle<engine::UIImage> veil;       // full-screen, drawn over everything

  static constexpr float kBannerSeconds = 2.3f;   // from the press to the banner's fade-out
  static constexpr float kBurstSeconds = 0.8f;    // each coin's flight
  static constexpr float kVeilClosedAt = 2.75f;   // from the press; the swap is at 3 s
  static constexpr float kVeilCloseSeconds = 0.35f;
  static constexpr float kVeilOpenSeconds = 0.6f;
  static constexpr float kDoneAt = 4.0f;

  bool IsPlaying() const { return _playing; }
  // The text the banner shows for a level counter (zero-based).
  static std::string HeadlineFor(std::int32_t levelIndex);

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override { _ltt.ReleaseAll(); }

 private:
  void Play(const FinishedLevel& level);
  engine::Routine Celebrate();
  void Burst();
  void HideAll();

  engine::FreshOnCopy<bool> _playing;
  engine::FreshOnCopy<std::vector<engine::Tween>> _tweens;  // running, killed on a restart or disable
  engine::ReleaseList _ltt;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("banner", banner);
    v("headline", headline);
    v("burstFrom", burstFrom);
    v("coins", coins);
    v("veil", veil);
    v("_playing", _playing);
    v("_tweens", _tweens);
    v("_ltt", _ltt);
  }
};

}  // namespace Flow
