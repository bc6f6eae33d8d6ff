#include "flow/screens/GameScreen.h"

#include "data/Hub.h"
#include "profile/PlayerProfile.h"

namespace UI::Screens {

using Data::Hub;

void GameScreen::OnCreate() {
  // Switched on once so that the HUD's own components are created at start-up,
  // although the HUD starts hidden.
  if (engine::SceneObject* root = _root.Get()) {
    if (!root->activeSelf()) root->SetActive(true);
    root->SetActive(false);
  }
  _ltt.Subscribe(Hub::LevelGenerationCompleted, [this](const Data::Levels::LevelMetaData&) {
    ResetToInitialState();
    _isActive = true;
    Show();
  });
  _ltt.Subscribe(Hub::LevelComplete, [this] {
    _isActive = false;
    Hide();
  });
  _ltt.Subscribe(Hub::LevelFailed, [this] {
    _isActive = false;
    Hide();
  });
  _ltt.Subscribe(Hub::RequestLobbyTransition, [this] {
    if (!_isActive) return;
    _isActive = false;
    Hide();
  });
}

void GameScreen::OnStart() {
  // A level generated before the first frame (a play pressed at once) keeps
  // its HUD.
  if (_isActive) return;
  Hide();
}

void GameScreen::Toggle(bool state) {
  _isActive = state;
  if (state) {
    Show();
  } else {
    Hide();
  }
}

void GameScreen::ResetToInitialState() {
  if (_softCurrencyPanel) _softCurrencyPanel->SetValue(Profile::PlayerProfile::SoftCurrency());
}

void GameScreen::Show() {
  if (_fadeTweener) _fadeTweener->DoB();
}

void GameScreen::Hide() {
  if (_fadeTweener) _fadeTweener->DoA();
}

}  // namespace UI::Screens
