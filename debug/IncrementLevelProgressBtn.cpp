#include "debug/IncrementLevelProgressBtn.h"

#include <algorithm>

#include "data/Hub.h"

namespace Utility {

void IncrementLevelProgressBtn::OnCreate() {
  RegisterInstance();
  _ltt.Add(Data::Hub::GenerateLevel.Subscribe([this](const Data::Levels::LevelData*) {
    _currentProgress = 0.0f;
    _taps = 0;
    _levelOpen = true;
  }));
  // A failed level must not be completed by later taps, nor a completed one twice.
  _ltt.Add(Data::Hub::LevelFailed.Subscribe([this] { _levelOpen = false; }));
  _ltt.Add(Data::Hub::LevelComplete.Subscribe([this] { _levelOpen = false; }));
  if (engine::UIButton* button = _btn.Get()) {
    const engine::Handle<IncrementLevelProgressBtn> self(this);
    button->AddListener([self] {
      if (IncrementLevelProgressBtn* owner = self.Get()) owner->IncrementLevelProgress();
    });
  }
}

void IncrementLevelProgressBtn::IncrementLevelProgress() {
  if (!_levelOpen || _currentProgress >= 1.0f) return;
  // Counted in taps: twenty float additions of 0.05 would drift off 1.0.
  ++_taps;
  _currentProgress = std::min(static_cast<float>(_taps) * kStep, 1.0f);
  SignalExt::Fire(Data::Hub::LevelProgressChanged, _currentProgress);
}

}  // namespace Utility
