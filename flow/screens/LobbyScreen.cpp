/*
 * Switches the lobby on at creation and on each lobby transition, and off on GameStarted. A play
 * tap only fires that signal; the handler in OnCreate sets `_startGameRequested`, which blocks
 * further taps until ResetToInitialState clears it.
 */
#include "flow/screens/LobbyScreen.h"

#include "data/Hub.h"
#include "engine/input/Input.h"
#include "profile/PlayerProfile.h"

namespace UI::Screens {

using Data::Hub;

void LobbyScreen::OnCreate() {
  if (_playBtn) _playBtn->AddListener([this] { OnPlayBtnClicked(); });
  _ltt.Subscribe(Hub::RequestLobbyTransition, [this] {
    ResetToInitialState();
    Toggle(true);
  });
  _ltt.Subscribe(Hub::GameStarted, [this] {
    if (_overlayClickBlocker) _overlayClickBlocker->SetActive(true);
    _startGameRequested = true;
    Toggle(false);
    // The rest of this step's taps were aimed at the lobby, not at the spa.
    engine::Input::ResetInputAxes();
  });
  if (_overlayClickBlocker) _overlayClickBlocker->SetActive(false);
  Toggle(true);
}

void LobbyScreen::Toggle(bool state) {
  // A repeated state does nothing, so the balance is read again only when the lobby goes from
  // hidden to shown.
  if (state == _isActive) return;
  if (_root) _root->SetActive(state);
  _isActive = state;
  if (state && _softCurrencyPanel) _softCurrencyPanel->SetValue(Profile::PlayerProfile::SoftCurrency());
}

void LobbyScreen::ResetToInitialState() {
  _startGameRequested = false;
  if (_overlayClickBlocker) _overlayClickBlocker->SetActive(false);
}

void LobbyScreen::OnPlayBtnClicked() {
  if (_startGameRequested || !_isActive) return;
  SignalExt::Fire(Hub::GameStarted);
}

}  // namespace UI::Screens
