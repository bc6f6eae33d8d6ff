#pragma once
// The HUD button that finishes a spa level: it shows the level price and can
// be pressed once every table of the level is bought and the balance covers
// the price. Pressing it pays the price, counts the counter down, marks the
// tutorial done, resets the unlock progress, advances the level counter and
// runs the next-level sequence: the fader darkens, after 3 s of game time the
// next layout replaces the current one, and the fader clears.
//
// Promises:
// - Interactable exactly when no sequence runs, balance >= level price and
//   every table is bought (the price is tested first, so no tables manager is
//   needed to say no).
// - One press pays once: while the sequence runs the button cannot be
//   pressed, whatever the balance does, and the fader swallows every tap.
// - Each finish is announced on `Finished` (after the payment, before the
//   sequence starts), for the run report.
// - A sequence once begun completes: one payment, one layout change. It runs
//   on the level manager, not on the button, because the button sits on the
//   HUD, which a win or fail screen hides (disabling the button) at any
//   moment; a sequence cut between the payment and the layout change would
//   leave a paid-for level on screen to be paid for again. Only without a
//   level manager does it run on the button, and then disabling the button
//   ends it and hides the fader. Its subscriptions end with it.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/reactive/WorldSubject.h"
#include "utility/SingleInstance.h"

namespace Flow {

// A level finished by the button: its counter before the press and its price.
struct FinishedLevel {
  std::int32_t levelIndex = 0;
  std::int64_t price = 0;
};

class FinishButton : public engine::Component, public Utility::SingleInstance<FinishButton> {
  ENGINE_COMPONENT(FinishButton)
 public:
  FinishButton() = default;

  static constexpr engine::WorldSubject<FinishedLevel, struct LevelFinishedStream> Finished{};

  engine::Handle<engine::UIButton> button;            // must be set
  engine::Handle<engine::UIText> text;                // the level price; must be set
  engine::Handle<engine::UIImage> levelCompleteFader;  // full-screen, shown during the sequence; must be set
  engine::Handle<engine::UIImage> background;          // optional: shows whether it can be pressed
  std::string activeSprite = "badge_active";
  std::string inactiveSprite = "badge_inactive";

  // The object name tap scripts and autoplay find the HUD's button by.
  static constexpr const char* kObjectName = "Finish";

  static constexpr float kFaderAlpha = 0.8f;      // darkest fader
  static constexpr float kFadeSeconds = 0.5f;     // each way
  static constexpr float kSequenceSeconds = 3.0f; // press to next layout

  // Re-evaluates the registered button against the profile balance.
  static void CheckInteractable();
  // Price text, and interactable against `softCurrency`.
  void OnValueChanged(std::int64_t softCurrency);
  // Price text only (the level index is not used).
  void OnValueChanged(std::int32_t value);
  void OnFinishClick();
  void SubscribeToValueChange();

  bool IsSequenceRunning() const { return _sequenceRunning; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Static: the routine may outlive the button, so it reaches it only
  // through the weak handle.
  static engine::Routine NextLevelSequence(engine::Handle<FinishButton> self);
  void WritePrice();
  void ApplyRule(std::int64_t balance);
  void SetFaderShown(bool shown, float alpha);

  engine::FreshOnCopy<bool> _sub;  // the balance subscription exists
  engine::FreshOnCopy<bool> _sequenceRunning;  // from the press to the fader's end
  engine::FreshOnCopy<engine::RoutineHandle> _sequence;  // the running sequence, on whichever host
  engine::FreshOnCopy<engine::Tween> _fade;  // the fader's running alpha tween
  engine::ReleaseList _ltt;       // released with the button

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("button", button);
    v("text", text);
    v("levelCompleteFader", levelCompleteFader);
    v("background", background);
    v("activeSprite", activeSprite);
    v("inactiveSprite", inactiveSprite);
    v("_sub", _sub);
    v("_sequenceRunning", _sequenceRunning);
    v("_sequence", _sequence);
    v("_fade", _fade);
    v("_ltt", _ltt);
  }
};

}  // namespace Flow
