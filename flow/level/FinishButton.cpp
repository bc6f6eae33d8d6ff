#include "flow/level/FinishButton.h"

#include "data/Hub.h"
#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "flow/coins/CashSpawnerController.h"
#include "profile/PlayerProfile.h"
#include "spa/CurrencyFeedback.h"
#include "spa/LevelManager.h"
#include "spa/Tables.h"
#include "utility/Saturating.h"

using Profile::PlayerProfile;

namespace Flow {

void FinishButton::OnCreate() {
  RegisterInstance();
  if (button) {
    button->AddListener([this] { OnFinishClick(); });
  } else {
    engine::Log::Error("FinishButton:: No button set; the level cannot be finished", this);
  }
  _ltt.Add(Data::Hub::ForceRefreshSoftCurrency.Subscribe([this] { OnValueChanged(PlayerProfile::SoftCurrency()); }));
  SubscribeToValueChange();
  // The tables' managers come and go with the levels; any of them selling its
  // last place (after the balance change) is when the rule can first hold.
  _ltt.Add(Spa::CurrencyFeedback::AllPlacesBought.Subscribe([this] { ApplyRule(PlayerProfile::SoftCurrency()); }));
  ApplyRule(PlayerProfile::SoftCurrency());
  SetFaderShown(false, 0.0f);
}

void FinishButton::OnStart() {
  WritePrice();
  if (Spa::LevelManager* manager = Spa::LevelManager::Instance()) {
    _ltt.Add(manager->OnLevelChanged.Subscribe([self = engine::Handle<FinishButton>(this)](std::int32_t level) {
      if (FinishButton* b = self.Get()) b->OnValueChanged(level);
    }));
  }
}

void FinishButton::OnDisable() {
  // A sequence on the level manager goes on without the button; one on the
  // button itself has just been stopped with it, and nothing else would
  // clear the fader or the flag.
  if (!_sequenceRunning || _sequence.IsRunning()) return;
  _sequenceRunning = false;
  _fade.Kill();
  SetFaderShown(false, 0.0f);
}

void FinishButton::OnDestroy() {
  _ltt.ReleaseAll();
  if (Instance() == this) _instance.Set(nullptr);
}

void FinishButton::CheckInteractable() {
  if (FinishButton* b = Instance()) b->ApplyRule(PlayerProfile::SoftCurrency());
}

void FinishButton::OnValueChanged(std::int64_t softCurrency) {
  WritePrice();
  ApplyRule(softCurrency);
}

void FinishButton::OnValueChanged(std::int32_t) { WritePrice(); }

void FinishButton::SubscribeToValueChange() {
  if (_sub) return;
  _sub = true;
  _ltt.Add(Data::Hub::SoftCurrencyChanged.Subscribe([this](std::int64_t value) { OnValueChanged(value); }));
}

void FinishButton::WritePrice() {
  if (text) text->text = engine::NumberFormat::Shown(Spa::Tables::GetLevelPrice());
}

void FinishButton::ApplyRule(std::int64_t balance) {
  if (!button) return;
  const bool can = !_sequenceRunning && balance >= Spa::Tables::GetLevelPrice() && Spa::Tables::IsAllUnlocked();
  button->interactable = can;
  if (background) background->sprite = can ? activeSprite : inactiveSprite;
}

void FinishButton::SetFaderShown(bool shown, float alpha) {
  engine::UIImage* fader = levelCompleteFader.Get();
  if (fader == nullptr) return;
  fader->color.a = alpha;
  fader->raycastTarget = shown;  // swallows taps while it is shown
  fader->sceneObject()->SetActive(shown);
}

void FinishButton::OnFinishClick() {
  // The button refuses clicks it is not interactable for; a direct call
  // (a script, a test) gets the same answer.
  const std::int64_t price = Spa::Tables::GetLevelPrice();
  const std::int64_t balance = PlayerProfile::SoftCurrency();
  if (_sequenceRunning || balance < price || !Spa::Tables::IsAllUnlocked()) return;
  _sequenceRunning = true;  // first, so the balance change below cannot re-arm the button
  const std::int32_t level = PlayerProfile::CurrentLevel();
  PlayerProfile::SetSoftCurrency(Utility::SaturatingSub(balance, price));
  CashSpawnerController::AnimateValues(-price);
  Finished.OnNext(FinishedLevel{level, price});
  engine::Component* host = Spa::LevelManager::Instance();
  if (host == nullptr || !host->isActiveAndEnabled()) host = this;
  _sequence = host->StartRoutine(NextLevelSequence(engine::Handle<FinishButton>(this)));
}

engine::Routine FinishButton::NextLevelSequence(engine::Handle<FinishButton> self) {
  PlayerProfile::SetTutorialIsDone(true);
  if (FinishButton* b = self.Get()) {
    if (engine::UIImage* fader = b->levelCompleteFader.Get()) {
      b->SetFaderShown(true, 0.0f);
      b->_fade = engine::Tweens::Fade(fader, kFaderAlpha, kFadeSeconds);
    }
  }
  PlayerProfile::SetUnlockedSeatsIndex(0);
  PlayerProfile::SetUnlockedTablesIndex(0);
  PlayerProfile::SetCurrentLevel(PlayerProfile::CurrentLevel() + 1);
  // Paid and advanced together: a save from here on keeps both or neither.
  PlayerProfile::RequestSave();

  co_await engine::WaitSeconds(kSequenceSeconds);

  // The layout changes even when the button is gone: the level is paid for.
  if (Spa::LevelManager* manager = Spa::LevelManager::Instance()) manager->NextLevel();
  FinishButton* b = self.Get();
  if (b == nullptr) co_return;
  b->WritePrice();
  if (engine::UIImage* fader = b->levelCompleteFader.Get()) {
    b->_fade.Kill();
    b->_fade = engine::Tweens::Fade(fader, 0.0f, kFadeSeconds);
    // By reference: the handle lives in this frame, and a capture with a
    // destructor in an awaited temporary is destroyed twice by GCC 12.
    co_await engine::WaitUntil([&self] {
      const FinishButton* button = self.Get();
      return button == nullptr || !button->_fade.IsActive();
    });
    b = self.Get();
    if (b == nullptr) co_return;
  }
  b->SetFaderShown(false, 0.0f);
  b->_sequenceRunning = false;
  b->ApplyRule(PlayerProfile::SoftCurrency());
}

}  // namespace Flow
