#pragma once
// The lobby: what the player sees first, with the play button and the
// balance. Play raises GameStarted (the level spawner takes it from there);
// a lobby transition brings the lobby back.
//
// The click blocker lives inside the lobby's content, so it covers the lobby
// and nothing else: the HUD and the spa are reachable as soon as the lobby
// hides. Taps queued behind the play press in the same input step are
// dropped, so a double click on Play never lands on the spa below.

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIButton.h"
#include "flow/coins/SoftCurrencyPanel.h"

namespace UI::Screens {

class LobbyScreen : public engine::Component {
  ENGINE_COMPONENT(LobbyScreen)
 public:
  engine::Handle<engine::SceneObject> _root;
  engine::Handle<engine::UIButton> _playBtn;
  engine::Handle<UI::SoftCurrencyPanel> _softCurrencyPanel;
  engine::Handle<engine::SceneObject> _overlayClickBlocker;

  void Toggle(bool state);
  void ResetToInitialState();
  void OnPlayBtnClicked();

  bool IsActive() const { return _isActive; }
  bool StartGameRequested() const { return _startGameRequested; }

 protected:
  void OnCreate() override;

 private:
  engine::FreshOnCopy<bool> _startGameRequested;  // Play was pressed since the last lobby transition
  engine::FreshOnCopy<bool> _isActive;            // as last toggled; a clone toggles itself on when created
  engine::ReleaseList _ltt;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_root", _root);
    v("_playBtn", _playBtn);
    v("_softCurrencyPanel", _softCurrencyPanel);
    v("_overlayClickBlocker", _overlayClickBlocker);
    v("_startGameRequested", _startGameRequested);
    v("_isActive", _isActive);
    v("_ltt", _ltt);
  }
};

}  // namespace UI::Screens
