#pragma once
// The level-failed screen: fades in on LevelFailed; Retry regenerates the same
// level, Lobby asks for the rate-us prompt on the way to the lobby.
//
// Only rate-us requests that lead to the lobby hide it: a prompt opened from
// the settings panel is drawn over it and, once closed, leaves the player the
// screen's buttons to go on with.

#include <string>

#include "data/LevelMetaData.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/text/Translations.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "tweening/ABTweener.h"

namespace UI::Screens {

class FailScreen : public engine::Component {
  ENGINE_COMPONENT(FailScreen)
 public:
  engine::Handle<engine::SceneObject> _root;
  engine::Handle<engine::UIText> _levelFailedText;
  std::string _levelFailedStr = engine::TrMark("Level {0} failed!");
  engine::Handle<Tweening::ABTweener> _fadeTweener;
  engine::Handle<engine::UIButton> _restartBtn;
  engine::Handle<engine::UIButton> _backToLobbyBtn;

  void SetupState(const Data::Levels::LevelMetaData& metaData);
  void Toggle(bool state);
  void ReloadLevel();
  void GoToLobby();
  bool IsActive() const { return _isActive; }

 protected:
  void OnCreate() override;

 private:
  engine::FreshOnCopy<bool> _isActive;  // heard the level fail and shows; a clone heard nothing
  engine::ReleaseList _ltt;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_root", _root);
    v("_levelFailedText", _levelFailedText);
    v("_levelFailedStr", _levelFailedStr);
    v("_fadeTweener", _fadeTweener);
    v("_restartBtn", _restartBtn);
    v("_backToLobbyBtn", _backToLobbyBtn);
    v("_isActive", _isActive);
    v("_ltt", _ltt);
  }
};

}  // namespace UI::Screens
