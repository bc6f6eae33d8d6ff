/*
 * Runs the settings panel's open and close animations and wires its buttons to the profile and the
 * hub. Toggle starts either direction, and DoHideAnimation also serves the rate-us tap; under
 * reduced motion both directions branch to a still version that fades instead. Two flags hold the
 * state: _isTweening is set before an animation starts, and the completion callbacks clear it and
 * settle _isActive. Tweens are killed before new ones take their slots, so a callback belongs to
 * the animation now running.
 */
#include "ui/SettingsPanel.h"

#include <algorithm>

#include "data/Hub.h"
#include "engine/platform/Haptics.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "profile/PlayerProfile.h"
#include "profile/PlayerSettings.h"

using Profile::PlayerProfile;

namespace UI {

void SettingsPanel::OnCreate() {
  if (_vibroBtn) _vibroBtn->SetState(!PlayerProfile::VibroDisabled());
  if (_soundBtn) _soundBtn->SetState(!PlayerProfile::SoundDisabled());

  if (_settingsBtn) _settingsBtn->AddListener([this] { Toggle(); });
  if (_closeBtn) _closeBtn->AddListener([this] {
      // Toggle would open a closed panel, so this button calls it only while the panel is open.
      if (_isActive) Toggle();
    });
  if (_rateUsBtn) _rateUsBtn->AddListener([this] { OnRateUsBtnClick(); });
  if (_vibroBtn && _vibroBtn->OnClick() != nullptr) {
    _vibroBtn->OnClick()->AddListener([] {
      PlayerProfile::SetVibroDisabled(!PlayerProfile::VibroDisabled());
      // The switch answers in the player's hands when it turns vibration on.
      engine::Haptics::Vibrate();
    });
  }
  if (_soundBtn && _soundBtn->OnClick() != nullptr) {
    _soundBtn->OnClick()->AddListener([] { PlayerProfile::SetSoundDisabled(!PlayerProfile::SoundDisabled()); });
  }
  if (_restorePurchaseBtn) _restorePurchaseBtn->AddListener([] { SignalExt::Fire(Data::Hub::RestorePurchases); });

  // The switches change here and not in the click handlers, so a change made elsewhere shows too.
  // The profile stores "disabled" while a switch shows "on", hence the negation.
  _ltt.Subscribe(Data::Hub::VibroDisabled, [this](bool disabled) {
    if (_vibroBtn) _vibroBtn->SetState(!disabled);
  });
  _ltt.Subscribe(Data::Hub::SoundDisabled, [this](bool disabled) {
    if (_soundBtn) _soundBtn->SetState(!disabled);
  });

  // The text size row is on the panel: an open panel takes its new height at once.
  _ltt.Add(Profile::PlayerSettings::TextSizeChanged.Subscribe([this] {
    // While opening or closing, _isActive is false and the height is left to the running
    // animation.
    if (_isActive && _settingsBg) _settingsBg->sizeDelta.y = OpenHeight();
  }));

  _isActive = false;
  _isTweening = false;
  ZeroOutScale();
}

// Unset rows come back as null, and every loop over this list skips them. The rate-us row is last
// both here and in HideOrder.
std::array<engine::SceneObject*, 8> SettingsPanel::ShowOrder() const {
  return {_soundButtonTrm.Get(), _vibroButtonTrm.Get(), _patienceTrm.Get(), _motionTrm.Get(),
          _languageTrm.Get(),    _textSizeTrm.Get(),    _restorePurchaseButtonTrm.Get(), _rateUsTrm.Get()};
}

std::array<engine::SceneObject*, 8> SettingsPanel::HideOrder() const {
  return {_restorePurchaseButtonTrm.Get(), _textSizeTrm.Get(),      _languageTrm.Get(),    _motionTrm.Get(),
          _patienceTrm.Get(),              _vibroButtonTrm.Get(), _soundButtonTrm.Get(), _rateUsTrm.Get()};
}

void SettingsPanel::ZeroOutScale() {
  if (_settingsBg) _settingsBg->sizeDelta.y = _closePanelSize;
  for (engine::SceneObject* o : ShowOrder()) {
    if (o != nullptr) o->localScale = glm::vec3(0.0f);
  }
}

float SettingsPanel::OpenHeight() const {
  const float authored = _showRateUsEntry ? _panelSize : _panelSizeNoRateUs;
  return authored * Profile::PlayerSettings::TextGrowth(_heightShareOfTextGrowth);
}

// Each call advances the shared random sequence, so the number of calls matters as well as the
// value.
float SettingsPanel::RandomDuration() const {
  return engine::Random::Range(_tweenDurationMinMax.x, _tweenDurationMinMax.y);
}

void SettingsPanel::StopTweens() {
  for (engine::Tween& t : _tweens) t.Kill();
}

void SettingsPanel::Toggle() {
  if (_isTweening) return;
  if (!_isActive) {
    Show();
    return;
  }
  // Both flags are set before the animation starts: without a background, DoHideAnimation finishes
  // inside the call and clears _isTweening, and setting it afterwards would leave the panel
  // ignoring taps.
  _isActive = false;
  _isTweening = true;
  DoHideAnimation();
}

void SettingsPanel::Show() {
  StopTweens();
  _isTweening = true;
  // A still close leaves the rows at full scale, so each opening starts again from the collapsed
  // state.
  ZeroOutScale();
  if (_rateUsGO) _rateUsGO->SetActive(_showRateUsEntry);
  if (Profile::PlayerSettings::ReducedMotion()) {
    ShowStill();
    return;
  }
  // A close under reduced motion leaves the group at alpha 0, which would keep the panel invisible
  // if the setting was switched off since.
  if (_cg) _cg->alpha = 1.0f;
  // Shown first: a layout under the panel that follows the text size sets
  // the background's width when it is first created.
  if (_root) _root->SetActive(true);
  if (_settingsBg) {
    _tweens[0] = engine::Tweens::Size(_settingsBg.Get(), {_settingsBg->sizeDelta.x, OpenHeight()}, _timeToShowPanel)
                     .SetEase(engine::Ease::InOutBack);
  }
  engine::Tween buttons = engine::Tweens::Sequence();
  buttons.AppendInterval(0.03f);
  bool first = true;
  for (engine::SceneObject* o : ShowOrder()) {
    if (o == nullptr) continue;
    engine::Tween scale = engine::Tweens::Scale(o, glm::vec3(1.0f), RandomDuration()).SetEase(engine::Ease::InOutBack);
    // The first row present is appended after the 0.03 s pause and the others join it, so all
    // start together and the sequence ends with the longest.
    if (first) {
      buttons.Append(scale);
      first = false;
    } else {
      buttons.Join(scale);
    }
  }
  buttons.OnComplete([this] { OnShowComplete(); });
  _tweens[1] = buttons;
}

void SettingsPanel::ShowStill() {
  if (_settingsBg) _settingsBg->sizeDelta.y = OpenHeight();
  // The same draws as the animation's, so the shared random sequence, and
  // with it the rest of the game, goes on exactly as with motion.
  float longest = 0.0f;
  for (engine::SceneObject* o : ShowOrder()) {
    if (o == nullptr) continue;
    o->localScale = glm::vec3(1.0f);
    longest = std::max(longest, RandomDuration());
  }
  if (_root) _root->SetActive(true);
  // Matches the length of the animated sequence: with draws of 0.16, 0.19 and 0.17 the fade lasts
  // 0.03 + 0.19 = 0.22 s.
  const float seconds = 0.03f + longest;
  if (_cg) {
    _cg->alpha = 0.0f;
    _tweens[1] = engine::Tweens::Fade(_cg.Get(), 1.0f, seconds).OnComplete([this] { OnShowComplete(); });
  } else {
    _tweens[1] = engine::Tweens::Sequence().AppendInterval(seconds).OnComplete([this] { OnShowComplete(); });
  }
}

void SettingsPanel::HideStill() {
  for (engine::SceneObject* o : HideOrder()) {
    // The value is dropped; the draw alone keeps the random sequence in step with the animated
    // close, one per row present.
    if (o != nullptr) RandomDuration();
  }
  if (_cg) {
    _tweens[0] = engine::Tweens::Fade(_cg.Get(), 0.0f, _timeToShowPanel).OnComplete([this] { OnHideAnimationComplete(); });
  } else {
    _tweens[0] = engine::Tweens::Sequence().AppendInterval(_timeToShowPanel).OnComplete([this] {
      OnHideAnimationComplete();
    });
  }
}

void SettingsPanel::DoHideAnimation() {
  StopTweens();
  if (Profile::PlayerSettings::ReducedMotion()) {
    HideStill();
    return;
  }
  std::size_t slot = 0;
  for (engine::SceneObject* o : HideOrder()) {
    if (o == nullptr) continue;
    // Up to eight rows fill slots 0 to 7 and the background takes the next one, within the array's
    // ten. A further row needs this count checked again.
    _tweens[slot++] = engine::Tweens::Scale(o, glm::vec3(0.0f, 0.0f, 1.0f), RandomDuration()).SetEase(engine::Ease::InBack);
  }
  if (_settingsBg) {
    _tweens[slot] = engine::Tweens::Size(_settingsBg.Get(), {_settingsBg->sizeDelta.x, _closePanelSize}, _timeToShowPanel)
                        .SetEase(engine::Ease::InBack)
                        .OnComplete([this] { OnHideAnimationComplete(); });
  } else {
    // With no background tween to carry the completion, the panel closes at once.
    OnHideAnimationComplete();
  }
}

void SettingsPanel::OnShowComplete() {
  _isActive = true;
  _isTweening = false;
}

void SettingsPanel::OnHideAnimationComplete() {
  if (_root) _root->SetActive(false);
  _isActive = false;
  _isTweening = false;
}

// Does not go through Toggle, which would ignore the tap while the panel is still opening.
void SettingsPanel::OnRateUsBtnClick() {
  // The open animation may still run; its completion must not reopen the panel.
  StopTweens();
  SignalExt::Fire(Data::Hub::ShowRateUs, Data::RateUs::RateUsRequest{true, false});
  _isActive = false;
  _isTweening = true;
  DoHideAnimation();
}

void SettingsPanel::ForceHide() {
  StopTweens();
  // Killed tweens no longer report completion here, so the flags are reset by hand.
  _isActive = false;
  _isTweening = false;
  ZeroOutScale();
}

}  // namespace UI
