/*
 * Pays the reward on LevelComplete, shows the win screen and leads on to the next level or the
 * lobby. The reward and level data are stored beforehand, when a level is generated or through
 * TakeLevel. Continue starts the coin flight and the balance count; the panel's AnimationComplete
 * then starts the delayed LoadLevel, and the screen fades out once the new level is generated. The
 * lobby button goes through ShowRateUs instead.
 */
#include "flow/screens/WinScreen.h"

#include "data/Hub.h"
#include "data/LevelData.h"
#include "engine/text/Translations.h"
#include "flow/level/FollowShownLevel.h"
#include "flow/screens/ScreenText.h"
#include "profile/PlayerProfile.h"
#include "utility/Saturating.h"

namespace UI::Screens {

using Data::Hub;

void WinScreen::OnCreate() {
  if (_softCurrencyPanel)
    _ltt.Subscribe(_softCurrencyPanel->AnimationComplete, [this] { StartRoutine(LoadLevelAfterDelay()); });
  _ltt.Subscribe(Hub::LevelGenerationCompleted, [this](const Data::Levels::LevelMetaData& meta) {
    _completionReward = meta.LevelData != nullptr ? meta.LevelData->CompletionReward() : 0;
    Hide();
    _isActive = false;
  });
  _ltt.Subscribe(Hub::LevelGenerationCompleted, [this](const Data::Levels::LevelMetaData& meta) { _metaData = meta; });
  _ltt.Subscribe(Hub::LevelComplete, [this] { ShowAllocateRewards(); });
  _ltt.Subscribe(Hub::ShowRateUs, [this](const Data::RateUs::RateUsRequest& request) {
    if (!request.ShouldTransitionToLobby) return;
    Hide();
    _isActive = false;
  });
  if (_continueBtn) _continueBtn->AddListener([this] { OnContinueClick(); });
  if (_backToLobbyBtn) _backToLobbyBtn->AddListener([this] { BackToLobbyBtn(); });
  if (_root) _root->SetActive(false);
}

void WinScreen::OnStart() {
  if (_levelList == nullptr) return;
  Flow::FollowShownLevel(this, _ltt, _levelList,
                         [](WinScreen& screen, const Data::Levels::LevelMetaData& meta) { screen.TakeLevel(meta); });
}

// Stores what the LevelGenerationCompleted handlers store, but leaves the fade and `_isActive`
// alone. A level without data pays 0.
void WinScreen::TakeLevel(const Data::Levels::LevelMetaData& meta) {
  _completionReward = meta.LevelData != nullptr ? meta.LevelData->CompletionReward() : 0;
  _metaData = meta;
}

engine::Routine WinScreen::LoadLevelAfterDelay() {
  co_await engine::WaitSeconds(_delayAfterFlightCompletion);
  SignalExt::Fire(Hub::LoadLevel);
}

void WinScreen::ShowAllocateRewards() {
  const std::int64_t balance = Profile::PlayerProfile::SoftCurrency();
  Profile::PlayerProfile::SetSoftCurrency(::Utility::SaturatingAdd(balance, static_cast<std::int64_t>(_completionReward)));
  // Announces the change in the balance, not the nominal reward: with 10 left below the int64
  // maximum and a reward of 50, no more than 10 is reported.
  RewardPaid.OnNext(Profile::PlayerProfile::SoftCurrency() - balance);
  // Comes after the payment because SetupInitialState takes the reward off the stored balance
  // again.
  Toggle(true);
}

void WinScreen::Toggle(bool state) {
  if (state) {
    SetupInitialState();
    if (_fadeTweener) _fadeTweener->DoB();
  } else {
    Hide();
  }
  _isActive = state;
}

void WinScreen::SetupInitialState() {
  if (_continueBtn) _continueBtn->interactable = true;
  if (_levelCompleteText) _levelCompleteText->text = FormatLevel(engine::Tr(_levelCompleteStr), _metaData.VisualLevelIndex);
  const std::int32_t shown = _metaData.LevelData != nullptr ? _metaData.LevelData->CompletionReward() : 0;
  if (_rewardValueText) _rewardValueText->text = FormatCount("+{0} coin", "+{0} coins", shown);
  // Starts the panel at the balance before the reward: if 100 became 150, it shows 100 until
  // Continue animates it to the profile's value.
  if (_softCurrencyPanel)
    _softCurrencyPanel->SetValue(::Utility::SaturatingSub(Profile::PlayerProfile::SoftCurrency(),
                                                          static_cast<std::int64_t>(_completionReward)));
}

void WinScreen::OnContinueClick() {
  if (!_isActive) return;
  if (_continueBtn) _continueBtn->interactable = false;
  // Also shuts off the lobby button, so the player cannot leave for the lobby while the coins fly
  // and the next level is about to load.
  _isActive = false;
  if (_coinFX) _coinFX->DoAnimation();
  if (_softCurrencyPanel) _softCurrencyPanel->AnimateValuesToProfile(_completionReward);
}

void WinScreen::BackToLobbyBtn() {
  if (!_isActive) return;
  // Can be cleared before firing, since this screen's ShowRateUs handler hides without checking
  // it.
  _isActive = false;
  SignalExt::Fire(Hub::ShowRateUs, Data::RateUs::RateUsRequest{false, true});
}

void WinScreen::Hide() {
  if (_fadeTweener) _fadeTweener->DoA();
}

}  // namespace UI::Screens
