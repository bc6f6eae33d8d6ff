#pragma once
// The level's progress as one bar with the current and the next level number
// at its ends. It empties when a level is generated, animates to each
// progress report, and reads "current -> next" from the generated level and
// from every level change of the level manager (a finish-button advance
// changes the level without generating one).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIText.h"
#include "flow/progress/ProgressBarUI.h"

namespace UI::Progress {

class LevelProgressBarSingle : public engine::Component {
  ENGINE_COMPONENT(LevelProgressBarSingle)
 public:
  engine::Handle<ProgressBar::ProgressBarUI> _progressBar;
  engine::Handle<engine::UIText> _currentLevelText;
  engine::Handle<engine::UIText> _nextLevelText;

  void UpdateLevelText(std::int32_t currentLevel);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::ReleaseList _ltt;
  // Its subscription to the manager sits in _ltt, which a clone starts
  // empty: a copied true would keep a clone from ever following.
  engine::FreshOnCopy<bool> _followsManager;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_progressBar", _progressBar);
    v("_currentLevelText", _currentLevelText);
    v("_nextLevelText", _nextLevelText);
    v("_ltt", _ltt);
    v("_followsManager", _followsManager);
  }
};

}  // namespace UI::Progress
