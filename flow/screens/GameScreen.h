#pragma once
// The in-game HUD: shown when a level has been generated, faded out when the
// level is won or lost and on the way back to the lobby. Finishing a spa
// layout through the finish button happens under it and changes nothing here.

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReleaseList.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "tweening/ABTweener.h"

namespace UI::Screens {

class GameScreen : public engine::Component {
  ENGINE_COMPONENT(GameScreen)
 public:
  engine::Handle<engine::SceneObject> _root;
  engine::Handle<Tweening::ABTweener> _fadeTweener;
  engine::Handle<UI::SoftCurrencyPanel> _softCurrencyPanel;

  void Toggle(bool state);
  void ResetToInitialState();
  bool IsActive() const { return _isActive; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Show();
  void Hide();

  engine::FreshOnCopy<bool> _isActive;  // heard a generated level and shows; a clone heard nothing
  engine::ReleaseList _ltt;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_root", _root);
    v("_fadeTweener", _fadeTweener);
    v("_softCurrencyPanel", _softCurrencyPanel);
    v("_isActive", _isActive);
    v("_ltt", _ltt);
  }
};

}  // namespace UI::Screens
