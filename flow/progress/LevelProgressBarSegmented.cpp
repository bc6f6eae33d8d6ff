/*
 * Turns a level's stage count into a row of segments, and each progress report into a number of
 * filled ones. SetupProgressBar, reached from a generated or a shown level, stores the count that
 * UpdateProgress multiplies, so a report before any setup fills nothing.
 */
#include "flow/progress/LevelProgressBarSegmented.h"

#include <cmath>
#include <limits>

#include "data/Hub.h"
#include "data/LevelData.h"
#include "flow/level/FollowShownLevel.h"

namespace UI::Progress {

using Data::Hub;

void LevelProgressBarSegmented::OnCreate() {
  _ltt.Subscribe(Hub::LevelProgressChanged, [this](float progress) { UpdateProgress(progress); });
  _ltt.Subscribe(Hub::LevelGenerationCompleted,
                 [this](const Data::Levels::LevelMetaData& meta) { SetupProgressBar(meta); });
}

void LevelProgressBarSegmented::OnStart() {
  if (_levelList == nullptr) return;
  Flow::FollowShownLevel(this, _ltt, _levelList, [](LevelProgressBarSegmented& bar, const Data::Levels::LevelMetaData& meta) {
    bar.SetupProgressBar(meta);
  });
}

void LevelProgressBarSegmented::SetupProgressBar(const Data::Levels::LevelMetaData& meta) {
  _totalStages = meta.LevelData != nullptr ? meta.LevelData->StagesPerLevel() : 0;
  if (!_progressBar) return;
  _progressBar->SetSegmentCount(_totalStages);
  // With 0 to fill only the last flag takes effect: every segment empties at once.
  _progressBar->FillFirst(0, true, true);
}

void LevelProgressBarSegmented::UpdateProgress(float progress) {
  // Floor counts completed stages only: with 4 stages, 0.75 fills 3 and 0.7 gives floor(2.8) = 2.
  const double product = std::floor(static_cast<double>(_totalStages) * static_cast<double>(progress));
  // What the runtime's float-to-int gives for products out of range (and NaN).
  std::int32_t filled = std::numeric_limits<std::int32_t>::min();
  // NaN fails the comparison and keeps the minimum, which FillFirst reads as 0.
  if (product >= std::numeric_limits<std::int32_t>::min() && product <= std::numeric_limits<std::int32_t>::max())
    filled = static_cast<std::int32_t>(product);
  if (_progressBar) _progressBar->FillFirst(filled, false, false);
}

}  // namespace UI::Progress
