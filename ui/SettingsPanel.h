#pragma once
// The drop-down settings panel: a settings button opens and closes it; it
// holds the sound and vibration switches, a restore-purchases button and a
// rate-us entry. The switches flip the profile's SoundDisabled and
// VibroDisabled and follow the hub events of the same names, so their state
// is never kept here.
//
// States: closed -> (settings tap) opening -> open -> (settings, close or
// rate-us tap) closing -> closed, `_root` inactive. Settings taps while
// opening or closing are ignored; ForceHide returns to closed at once from
// any state. Every path that ends an animation early kills it first, so a
// stale completion can never mark a closed panel open.
//
// With reduced motion the panel neither grows nor pops its rows in: it is
// there at its full size and fades in and out through `_cg`, over the time
// the animation would have taken.

#include <array>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "ui/DisabledStateBtn.h"

namespace UI {

class SettingsPanel : public engine::Component {
  ENGINE_COMPONENT(SettingsPanel)
 public:
  // Animation settings (authored).
  float _panelSize = 610.0f;          // open height when the rate-us entry is offered
  float _panelSizeNoRateUs = 610.0f;  // open height otherwise
  float _closePanelSize = 0.0f;       // closed height
  float _timeToShowPanel = 0.2f;      // height animation, open and close, seconds
  float _heightShareOfTextGrowth = 0.0f;  // the open heights grow by this share of the player's text growth
  glm::vec2 _tweenDurationMinMax{0.15f, 0.2f};  // each button's scale animation, seconds
  // Authored: the rate-us entry stays on the open panel (and the panel opens
  // to _panelSize). Off, opening hides the entry.
  bool _showRateUsEntry = false;

  // Scene references (authored).
  engine::Handle<engine::SceneObject> _root;
  engine::Handle<engine::UIButton> _settingsBtn;
  engine::Handle<engine::UIButton> _closeBtn;  // optional; closes an open panel
  engine::Handle<engine::UIRect> _settingsBg;
  engine::Handle<engine::SceneObject> _soundButtonTrm;
  engine::Handle<Buttons::DisabledStateBtn> _soundBtn;
  engine::Handle<engine::SceneObject> _vibroButtonTrm;
  engine::Handle<Buttons::DisabledStateBtn> _vibroBtn;
  engine::Handle<engine::SceneObject> _patienceTrm;  // optional; the relaxed patience switch
  engine::Handle<engine::SceneObject> _motionTrm;    // optional; the reduced motion switch
  engine::Handle<engine::SceneObject> _languageTrm;
  engine::Handle<engine::SceneObject> _textSizeTrm;  // optional; the text size row  // optional; the language row, animated with the others
  engine::Handle<engine::SceneObject> _restorePurchaseButtonTrm;
  engine::Handle<engine::UIButton> _restorePurchaseBtn;
  engine::Handle<engine::SceneObject> _rateUsTrm;
  engine::Handle<engine::UIButton> _rateUsBtn;
  engine::Handle<engine::SceneObject> _rateUsGO;
  engine::Handle<engine::UIGroup> _cg;  // optional; on `_root`, faded under reduced motion

  // Opens the closed panel or closes the open one; ignored while animating.
  void Toggle();
  // Collapses the panel at once, animations stopped; `_root` keeps its state.
  void ForceHide();
  // True while the panel is fully open.
  bool IsActive() const { return _isActive; }
  // True while an open or close animation runs.
  bool IsTweening() const { return _isTweening; }

 protected:
  // Sets the switches from the profile, hooks up every button, follows the
  // hub's switch events (released with the panel) and collapses the panel.
  void OnCreate() override;

 private:
  void Show();
  void DoHideAnimation();
  void ShowStill();
  // The rows in the order they pop in, and out.
  std::array<engine::SceneObject*, 8> ShowOrder() const;
  std::array<engine::SceneObject*, 8> HideOrder() const;
  void HideStill();
  void ZeroOutScale();
  void OnRateUsBtnClick();
  void StopTweens();
  float OpenHeight() const;
  float RandomDuration() const;
  void OnShowComplete();
  void OnHideAnimationComplete();

  engine::ReleaseList _ltt;
  engine::FreshOnCopy<bool> _isActive;    // fully open
  engine::FreshOnCopy<bool> _isTweening;  // opening or closing (a clone's tweens do not come along)
  std::array<engine::Tween, 10> _tweens{};  // what the last animation started

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_panelSize", _panelSize);
    v("_panelSizeNoRateUs", _panelSizeNoRateUs);
    v("_closePanelSize", _closePanelSize);
    v("_timeToShowPanel", _timeToShowPanel);
    v("_heightShareOfTextGrowth", _heightShareOfTextGrowth);
    v("_tweenDurationMinMax", _tweenDurationMinMax);
    v("_showRateUsEntry", _showRateUsEntry);
    v("_root", _root);
    v("_settingsBtn", _settingsBtn);
    v("_closeBtn", _closeBtn);
    v("_settingsBg", _settingsBg);
    v("_soundButtonTrm", _soundButtonTrm);
    v("_soundBtn", _soundBtn);
    v("_vibroButtonTrm", _vibroButtonTrm);
    v("_vibroBtn", _vibroBtn);
    v("_patienceTrm", _patienceTrm);
    v("_motionTrm", _motionTrm);
    v("_languageTrm", _languageTrm);
    v("_textSizeTrm", _textSizeTrm);
    v("_restorePurchaseButtonTrm", _restorePurchaseButtonTrm);
    v("_restorePurchaseBtn", _restorePurchaseBtn);
    v("_rateUsTrm", _rateUsTrm);
    v("_rateUsBtn", _rateUsBtn);
    v("_rateUsGO", _rateUsGO);
    v("_cg", _cg);
    v("_ltt", _ltt);
    v("_isActive", _isActive);
    v("_isTweening", _isTweening);
    v("_tweens", _tweens);
  }
};

}  // namespace UI
