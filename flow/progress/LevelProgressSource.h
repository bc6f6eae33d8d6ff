#pragma once
// The level's progress in normal play: the share of the level's priced places
// (seats and tables) bought, raised on the hub's LevelProgressChanged, which
// the HUD's bars follow. The finish button's press is the level's last stage,
// so the places fill the bar up to the start of it:
//
//   progress = bought / priced x (stages - 1) / stages
//
// With four stages, buying every place fills three segments and 0.75 of the
// single bar. The value stays below 1 on purpose: 1 is the level spawner's
// "level won" (the win screen and the counter + 1), which the finish press
// must not trigger a second time. A level with nothing to buy reads as all
// bought.
//
// Raised at the end of the frame of each purchase, of each layout the level
// manager swaps in, and of each announced level that has places bought (the
// bars reset themselves for it), so a resumed game shows what was bought
// before. Nothing is raised
// before the first level was announced (its stage count is not known).

#include <cstdint>

#include "data/LevelList.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/routine/Routine.h"

namespace Flow {

class LevelProgressSource : public engine::Component {
  ENGINE_COMPONENT(LevelProgressSource)
 public:
  LevelProgressSource() = default;

  // The authored level list, for the stage count of a layout the finish
  // button swaps in (no level is announced then). Not owned. Without it the
  // announced level's count is kept.
  const Data::Levels::LevelList* _levelList = nullptr;

  // The progress of the current managers' places for `stages` stages, in
  // [0, 1): 0 with no stages or no managers.
  static float CurrentProgress(std::int32_t stages);

 protected:
  void OnCreate() override;
  void OnStart() override;
  // A raise still waiting is dropped with its routine.
  void OnDisable() override {
    _pending = false;
    _raiseZero = false;
  }
  void OnDestroy() override;

 private:
  // `evenZero`: raise a progress of 0 too (else only a progress above it).
  void RaiseAtEndOfFrame(bool evenZero);
  engine::Routine RaiseRoutine();

  engine::FreshOnCopy<std::int32_t> _stages;  // of the level announced last; 0 = none yet
  engine::FreshOnCopy<bool> _pending;  // a raise waits for the end of the frame
  engine::FreshOnCopy<bool> _raiseZero;  // ... and is made even when the progress is 0
  engine::ReleaseList _ltt;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_levelList", _levelList);
    v("_stages", _stages);
    v("_pending", _pending);
    v("_raiseZero", _raiseZero);
    v("_ltt", _ltt);
  }
};

}  // namespace Flow
