#pragma once
// The on-screen debug button that advances the level's progress by 5 % a
// tap; twenty taps after a level is generated report 1.0, at which the level
// spawner completes the level. The only raiser of LevelProgressChanged that
// reaches 1 (the HUD's own progress, flow/progress/LevelProgressSource, stays below).

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIButton.h"
#include "utility/SingleInstance.h"

namespace Utility {

// Instance(): the button created last (what the console and tap scripts press).
class IncrementLevelProgressBtn : public engine::Component, public SingleInstance<IncrementLevelProgressBtn> {
  ENGINE_COMPONENT(IncrementLevelProgressBtn)
 public:
  static constexpr float kStep = 0.05f;

  engine::Handle<engine::UIButton> _btn;  // authored

  IncrementLevelProgressBtn() = default;

  // Raises LevelProgressChanged with the progress plus one step (at most
  // 1.0). Nothing before the first generated level, at full progress, or
  // once the level has failed or completed, until the next GenerateLevel.
  void IncrementLevelProgress();
  float CurrentProgress() const { return _currentProgress; }
  // A tap now would raise progress: a generated level, open, not yet full.
  bool IsOpen() const { return _levelOpen && _currentProgress < 1.0f; }

 protected:
  void OnCreate() override;

 private:
  engine::ReleaseList _ltt;      // released when the button is destroyed
  engine::FreshOnCopy<float> _currentProgress;  // 0..1, back to 0 on GenerateLevel
  engine::FreshOnCopy<int> _taps;  // taps since the level was generated
  engine::FreshOnCopy<bool> _levelOpen;  // a generated level neither failed nor completed

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_btn", _btn);
    v("_ltt", _ltt);
    v("_currentProgress", _currentProgress);
    v("_taps", _taps);
    v("_levelOpen", _levelOpen);
  }
};

}  // namespace Utility
