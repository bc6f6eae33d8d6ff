/*
 * Runs the rating prompt, from the request on the hub to the outcome stored in the player's
 * profile. A request passes the eligibility check, unless it comes from settings, and then plays
 * the entrance; a star press picks the rating and unlocks the rate button. Rating and cancelling
 * both end in Hide, which also sends the lobby request an automatic prompt holds back.
 * `_takesInput` is true only between Show and Hide, and the press handlers ignore presses outside
 * that span.
 */
#include "ui/RateUsScreen.h"

#include <exception>

#include "data/Hub.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "profile/PlayerProfile.h"
#include "profile/PlayerSettings.h"

using Profile::PlayerProfile;

namespace UI::RateUs {

void RateUsScreen::OnCreate() {
  for (std::size_t i = 0; i < _starButtons.size(); ++i) {
    // The slot number is what a star reports when pressed, so the array order decides the rating:
    // slot 0 is one star.
    if (_starButtons[i]) _starButtons[i]->Init(static_cast<std::int32_t>(i), &_starButtonPressed.Value());
  }
  _ltt.Subscribe(_starButtonPressed, [this](std::int32_t index) { OnStarButtonPressed(index); });
  if (_rateBtn) _rateBtn->AddListener([this] { OnRatePressed(); });
  if (_cancelBtn) _cancelBtn->AddListener([this] { OnCancelPressed(); });
  _ltt.Subscribe(Data::Hub::ShowRateUs, [this](const Data::RateUs::RateUsRequest& r) { OnShowRequest(r); });
  // Counts completed levels whether or not the prompt was ever shown; an automatic cancel sets the
  // count back to 0.
  _ltt.Subscribe(Data::Hub::LevelComplete, [] {
    Data::RateUs::RateUsData d = PlayerProfile::RateUsData();
    d.RateUsLevels += 1;
    PlayerProfile::SetRateUsData(d);
  });
  Hide(true);
}

bool RateUsScreen::IsTimePassed() const {
  return engine::Application::UnixTimeNow() - PlayerProfile::RateUsData().LastCancelTime >= DelayBetweenShowsInSeconds;
}

// Tested from the latest stage back, because the first-cancel flag stays set after the second
// cancel. Before any cancel only the session count matters; afterwards both the delay and enough
// completed levels are required.
bool RateUsScreen::ShouldShowRateUs() const {
  const Data::RateUs::RateUsData d = PlayerProfile::RateUsData();
  if (d.RateUsDeniedCompletely) return false;
  if (d.RateUsSecondCancel) return IsTimePassed() && d.RateUsLevels >= _levelsToShowSecondTime;
  if (d.RateUsFirstCancel) return IsTimePassed() && d.RateUsLevels >= _levelsToShowFirstTime;
  return PlayerProfile::TotalSessionsPlayed() >= _sessionsToShowAfter;
}

void RateUsScreen::OnShowRequest(const Data::RateUs::RateUsRequest& request) {
  // Stored before Show, which may refuse the request: its Hide then still sends the player on to
  // the lobby.
  _transitionToMainMenu = request.ShouldTransitionToLobby;
  _showReason = std::string(request.ShouldTransitionToLobby ? AutoReason : UserReason);
  ToggleRateBtn(false);
  Show(request.IsCalledFromSettings);
}

void RateUsScreen::ToggleRateBtn(bool state) {
  if (_rateText) _rateText->color.a = state ? 1.0f : _rateTextTransparency;
  if (_rateBtn) _rateBtn->interactable = state;
}

void RateUsScreen::Show(bool fromMainMenu) {
  if (!fromMainMenu && !ShouldShowRateUs()) {
    Hide(true);
    return;
  }
  // A fade-out still running would fight the new fade-in and switch the root off when it ended.
  StopTweens();
  PlayShowAnimation();
  ResetStars();
  _takesInput = true;
  SetButtonsInteractable(true);
  // SetButtonsInteractable(true) leaves the rate button as it is, so it is locked here until a
  // star is chosen.
  ToggleRateBtn(false);
  if (_root) _root->SetActive(true);
}

void RateUsScreen::StopTweens() {
  _showSequence.Kill();
  _fadeOut.Kill();
}

float RateUsScreen::RandomAnimDuration() const {
  return engine::Random::Range(_minMaxAnimDuration.x, _minMaxAnimDuration.y);
}

// The steps run one after another: group fade, rate button, pause, cancel button. Absent objects
// just drop their step.
void RateUsScreen::PlayShowAnimation() {
  if (_rateBtnTrm) _rateBtnTrm->localScale = glm::vec3(0.001f);
  if (_noThanksTrm) _noThanksTrm->localScale = glm::vec3(0.0f);
  if (_cg) _cg->alpha = 0.0f;
  engine::Tween sequence = engine::Tweens::Sequence();
  if (_cg) sequence.Append(engine::Tweens::Fade(_cg.Get(), 1.0f, _fadeDuration));
  if (_rateBtnTrm) {
    AppendEntrance(sequence, _rateBtnTrm.Get(), _rateBtnCg.Get(), RandomAnimDuration(), engine::Ease::InOutBack);
  }
  sequence.AppendInterval(_animNoThanksAfter);
  if (_noThanksTrm) {
    AppendEntrance(sequence, _noThanksTrm.Get(), _noThanksCg.Get(), RandomAnimDuration(), engine::Ease::Linear);
  }
  _showSequence = sequence;
}

void RateUsScreen::AppendEntrance(engine::Tween& sequence, engine::SceneObject* target, engine::UIGroup* group,
                                  float seconds, engine::Ease ease) {
  if (group != nullptr) group->alpha = 1.0f;  // a fade of an earlier showing cut short
  if (!Profile::PlayerSettings::ReducedMotion()) {
    sequence.Append(engine::Tweens::Scale(target, glm::vec3(1.0f), seconds).SetEase(ease));
    return;
  }
  engine::Handle<engine::SceneObject> shown(target);
  engine::Handle<engine::UIGroup> faded(group);
  // Runs when the sequence gets here, so the target stays tiny until its turn, then takes full
  // size at alpha 0 and fades in. Handles are used because either object may be gone by then.
  sequence.AppendCallback([shown, faded] {
    if (engine::SceneObject* o = shown.Get()) o->localScale = glm::vec3(1.0f);
    if (engine::UIGroup* g = faded.Get()) g->alpha = 0.0f;
  });
  if (group != nullptr) {
    sequence.Append(engine::Tweens::Fade(group, 1.0f, seconds));
  } else {
    // Without a group the target appears at once; the wait keeps later steps on the same timing.
    sequence.AppendInterval(seconds);
  }
}

void RateUsScreen::ResetStars() {
  _lastSelectedIndex = -1;
  for (const auto& star : _starButtons) {
    if (star) star->ToggleState(false, false);
  }
}

void RateUsScreen::SetButtonsInteractable(bool interactable) {
  if (_cancelBtn) _cancelBtn->interactable = interactable;
  for (const auto& star : _starButtons) {
    if (star && star->_button) star->_button->interactable = interactable;
  }
  // The rate button waits for a star when input comes back.
  if (!interactable && _rateBtn) _rateBtn->interactable = false;
}

void RateUsScreen::OnStarButtonPressed(std::int32_t index) {
  if (!_takesInput) return;
  ResetStars();
  // Set after ResetStars, which puts it back to -1. Pressing index 2 lights stars 0 to 2 and is
  // later sent as a rating of 3.
  _lastSelectedIndex = index;
  for (std::size_t i = 0; i < _starButtons.size(); ++i) {
    if (_starButtons[i]) _starButtons[i]->ToggleState(static_cast<std::int32_t>(i) <= index, false);
  }
  ToggleRateBtn(true);
}

void RateUsScreen::OnRatePressed() {
  if (!_takesInput || _lastSelectedIndex < 0) return;
  const std::int32_t rating = _lastSelectedIndex + 1;
  Data::RateUs::RateUsData d = PlayerProfile::RateUsData();
  // Set for any rating, low or high: automatic prompts stop, while a request from settings still
  // opens the screen.
  d.RateUsDeniedCompletely = true;
  PlayerProfile::SetRateUsData(d);
  SignalExt::Fire(Data::Hub::TrackRateUs, Data::Analytics::RateUsTrackData{_showReason, rating});
  Hide(false);
  if (rating >= 5) {
    // Last, so that nothing the store page does can keep the prompt open.
    try {
      engine::Application::OpenURL(std::string(StoreUrlPrefix) + engine::Application::Identifier());
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("RateUsScreen:: Could not open the store page: ") + e.what(), this);
    }
  }
}

void RateUsScreen::OnCancelPressed() {
  if (!_takesInput) return;
  // Read before Hide, which clears the flag.
  const bool wasAutomatic = _transitionToMainMenu;
  Hide(false);
  // Rating 0 marks a cancel, since real ratings start at 1.
  SignalExt::Fire(Data::Hub::TrackRateUs, Data::Analytics::RateUsTrackData{_showReason, 0});
  if (!wasAutomatic) return;
  Data::RateUs::RateUsData d = PlayerProfile::RateUsData();
  // The first automatic cancel sets the first flag, any later one the second. Both restart the
  // level count and the delay, so the next prompt has to earn both again.
  if (!d.RateUsFirstCancel) {
    d.RateUsFirstCancel = true;
  } else {
    d.RateUsSecondCancel = true;
  }
  d.RateUsLevels = 0;
  d.LastCancelTime = engine::Application::UnixTimeNow();
  PlayerProfile::SetRateUsData(d);
}

void RateUsScreen::Hide(bool instantly) {
  _takesInput = false;
  SetButtonsInteractable(false);
  StopTweens();
  if (instantly) {
    if (_root) _root->SetActive(false);
  } else if (_cg) {
    // The root stays active until the fade ends; input is already off by then.
    _fadeOut = engine::Tweens::Fade(_cg.Get(), 0.0f, _fadeDuration).OnComplete([this] {
      if (_root) _root->SetActive(false);
    });
  } else if (_root) {
    _root->SetActive(false);
  }
  if (_transitionToMainMenu) {
    // Cleared before firing, so a listener that leads back into Hide cannot request the lobby
    // twice. The request does not wait for the fade-out.
    _transitionToMainMenu = false;
    SignalExt::Fire(Data::Hub::RequestLobbyTransition);
  }
}

}  // namespace UI::RateUs
