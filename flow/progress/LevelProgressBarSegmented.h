#pragma once
// The level's progress as a row of segments, one per stage of the level:
// emptied at once when a level is generated or the finish button shows the
// next one, and on each progress report the completed stages fill while the
// others drain.

#include <cstdint>

#include "data/LevelList.h"
#include "data/LevelMetaData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "flow/progress/ProgressBarMultiSegmentUI.h"

namespace UI::Progress {

class LevelProgressBarSegmented : public engine::Component {
  ENGINE_COMPONENT(LevelProgressBarSegmented)
 public:
  engine::Handle<ProgressBarMultiSegmentUI> _progressBar;
  // The list the level counter picks from, to follow a level the finish
  // button shows without generating it; not owned. Without it the bar
  // follows generated levels only.
  const Data::Levels::LevelList* _levelList = nullptr;

  void SetupProgressBar(const Data::Levels::LevelMetaData& meta);
  void UpdateProgress(float progress);
  std::int32_t TotalStages() const { return _totalStages; }

 protected:
  void OnCreate() override;
  // Follows the level manager (it exists once every creation hook has run).
  void OnStart() override;

 private:
  engine::ReleaseList _ltt;
  std::int32_t _totalStages = 0;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_progressBar", _progressBar);
    v("_levelList", _levelList);
    v("_ltt", _ltt);
    v("_totalStages", _totalStages);
  }
};

}  // namespace UI::Progress
