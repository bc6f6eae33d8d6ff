#pragma once
// The level-complete screen. The completion reward is taken from the level
// data when the level is generated (or shown by the finish button) and paid
// into the profile, saturating, when the level is complete, before the
// screen shows; Continue lets the coins fly and the
// screen's counter count up, and `_delayAfterFlightCompletion` seconds after
// the count `LoadLevel` starts the next level. Lobby asks for the rate-us
// prompt on the way to the lobby.
//
// The delayed load is a routine of this component: it runs on the main
// thread on game time and ends with the screen. Only rate-us requests that
// lead to the lobby hide the screen: a prompt opened from the settings panel
// leaves it, and its Continue, to the player once closed.

#include <cstdint>
#include <string>

#include "data/LevelList.h"
#include "data/LevelMetaData.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/routine/Routine.h"
#include "engine/text/Translations.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/reactive/WorldSubject.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "tweening/ABTweener.h"

namespace UI::Screens {

class WinScreen : public engine::Component {
  ENGINE_COMPONENT(WinScreen)
 public:
  float _delayAfterFlightCompletion = 0.5f;
  engine::Handle<engine::SceneObject> _root;
  engine::Handle<Tweening::ABTweener> _fadeTweener;
  engine::Handle<UI::SoftCurrencyPanel> _softCurrencyPanel;  // the screen's own counter
  engine::Handle<FX::CoinFX::FlightCoinFX> _coinFX;          // the screen's own coin effect
  engine::Handle<engine::UIText> _levelCompleteText;
  std::string _levelCompleteStr = engine::TrMark("Level {0} completed!");
  engine::Handle<engine::UIText> _rewardValueText;
  engine::Handle<engine::UIButton> _continueBtn;
  engine::Handle<engine::UIButton> _backToLobbyBtn;
  // The list the level counter picks from, to follow a level the finish
  // button shows without generating it; not owned. Without it the screen
  // follows generated levels only.
  const Data::Levels::LevelList* _levelList = nullptr;

  // Each completion reward paid, as the balance moved by it (for the run
  // report).
  static constexpr engine::WorldSubject<std::int64_t, struct WinRewardStream> RewardPaid{};

  void ShowAllocateRewards();
  void Toggle(bool state);
  void SetupInitialState();
  void OnContinueClick();
  void BackToLobbyBtn();

  bool IsActive() const { return _isActive; }
  std::int32_t CompletionReward() const { return _completionReward; }

 protected:
  void OnCreate() override;
  // Follows the level manager (it exists once every creation hook has run).
  void OnStart() override;

 private:
  void TakeLevel(const Data::Levels::LevelMetaData& meta);
  engine::Routine LoadLevelAfterDelay();
  void Hide();

  std::int32_t _completionReward = 0;  // of the level on show, which a clone made mid-level plays on
  engine::FreshOnCopy<bool> _isActive;  // shows the win it heard; a clone heard none
  Data::Levels::LevelMetaData _metaData;  // of the level on show too
  engine::ReleaseList _ltt;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_delayAfterFlightCompletion", _delayAfterFlightCompletion);
    v("_root", _root);
    v("_fadeTweener", _fadeTweener);
    v("_softCurrencyPanel", _softCurrencyPanel);
    v("_coinFX", _coinFX);
    v("_levelCompleteText", _levelCompleteText);
    v("_levelCompleteStr", _levelCompleteStr);
    v("_rewardValueText", _rewardValueText);
    v("_continueBtn", _continueBtn);
    v("_backToLobbyBtn", _backToLobbyBtn);
    v("_levelList", _levelList);
    v("_completionReward", _completionReward);
    v("_isActive", _isActive);
    v("_metaData", _metaData);
    v("_ltt", _ltt);
  }
};

}  // namespace UI::Screens
