/*
 * Turns hub signals and two buttons into fades: the tweener's DoB shows the screen, DoA hides it.
 * `_isActive` guards both buttons and both hiding reactions, so after one has cleared it the rest
 * do nothing until the next LevelFailed or Toggle(true). The headline is written on each generated
 * level, even while the screen is hidden, so a later failure only has to fade it in.
 */
#include "flow/screens/FailScreen.h"

#include "data/Hub.h"
#include "engine/text/Translations.h"
#include "flow/screens/ScreenText.h"

namespace UI::Screens {

using Data::Hub;

void FailScreen::OnCreate() {
  if (_restartBtn) _restartBtn->AddListener([this] { ReloadLevel(); });
  if (_backToLobbyBtn) _backToLobbyBtn->AddListener([this] { GoToLobby(); });
  _ltt.Subscribe(Hub::ShowRateUs, [this](const Data::RateUs::RateUsRequest& request) {
    if (!_isActive || !request.ShouldTransitionToLobby) return;
    _isActive = false;
    if (_fadeTweener) _fadeTweener->DoA();
  });
  _ltt.Subscribe(Hub::LevelGenerationCompleted, [this](const Data::Levels::LevelMetaData& meta) {
    SetupState(meta);
    if (!_isActive) return;
    _isActive = false;
    if (_fadeTweener) _fadeTweener->DoA();
  });
  _ltt.Subscribe(Hub::LevelFailed, [this] {
    _isActive = true;
    if (_fadeTweener) _fadeTweener->DoB();
  });
  if (_root) _root->SetActive(false);
}

void FailScreen::SetupState(const Data::Levels::LevelMetaData& metaData) {
  if (_levelFailedText) _levelFailedText->text = FormatLevel(engine::Tr(_levelFailedStr), metaData.VisualLevelIndex);
}

void FailScreen::Toggle(bool state) {
  _isActive = state;
  if (!_fadeTweener) return;
  if (state) {
    _fadeTweener->DoB();
  } else {
    _fadeTweener->DoA();
  }
}

void FailScreen::ReloadLevel() {
  if (!_isActive) return;
  SignalExt::Fire(Hub::LoadLevel);
  if (_fadeTweener) _fadeTweener->DoA();
  _isActive = false;
}

void FailScreen::GoToLobby() {
  // `_isActive` has to stay true until the request is out: the ShowRateUs handler in OnCreate
  // ignores requests while it is false, so clearing it here would leave the screen up.
  if (!_isActive) return;
  // The screen hides in its own ShowRateUs reaction.
  SignalExt::Fire(Hub::ShowRateUs, Data::RateUs::RateUsRequest{false, true});
}

}  // namespace UI::Screens
