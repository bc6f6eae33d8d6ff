/*
 * Drives one bar and its two level numbers from hub events and, once started, from the level
 * manager too. The bar and the numbers are updated by separate events, so a level the manager
 * changes rewrites the numbers and leaves the bar alone.
 */
#include "flow/progress/LevelProgressBarSingle.h"

#include "data/Hub.h"
#include "engine/text/NumberFormat.h"
#include "spa/LevelManager.h"

namespace UI::Progress {

using Data::Hub;

void LevelProgressBarSingle::OnCreate() {
  _ltt.Subscribe(Hub::GenerateLevel, [this](const Data::Levels::LevelData*) {
    if (_progressBar) _progressBar->ProgressChanged(0.0f, true);
  });
  _ltt.Subscribe(Hub::LevelProgressChanged, [this](float progress) {
    if (_progressBar) _progressBar->ProgressChanged(progress, false);
  });
  _ltt.Subscribe(Hub::LevelGenerationCompleted,
                 [this](const Data::Levels::LevelMetaData& meta) { UpdateLevelText(meta.VisualLevelIndex); });
}

void LevelProgressBarSingle::OnStart() {
  Spa::LevelManager* manager = Spa::LevelManager::Instance();
  // Without a manager the flag stays false, so a later start could still subscribe.
  if (manager == nullptr || _followsManager) return;
  _followsManager = true;
  engine::Handle<LevelProgressBarSingle> self(this);
  _ltt.Add(manager->OnLevelChanged.Subscribe([self](std::int32_t level) {
    if (LevelProgressBarSingle* bar = self.Get()) bar->UpdateLevelText(level);
  }));
  UpdateLevelText(Spa::LevelManager::LevelIndex());
}

void LevelProgressBarSingle::UpdateLevelText(std::int32_t currentLevel) {
  // Counter 4 reads 5 and 6; widening first keeps + 2 from overflowing at the int32 maximum.
  const auto level = static_cast<std::int64_t>(currentLevel);
  if (_currentLevelText) _currentLevelText->text = engine::NumberFormat::Shown(level + 1);
  if (_nextLevelText) _nextLevelText->text = engine::NumberFormat::Shown(level + 2);
}

}  // namespace UI::Progress
