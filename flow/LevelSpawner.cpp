#include "flow/LevelSpawner.h"

#include <algorithm>
#include <limits>

#include "data/Hub.h"
#include "data/LevelMetaData.h"
#include "engine/log/Log.h"
#include "profile/PlayerProfile.h"

namespace Levels {

void LevelSpawner::OnCreate() {
  _ltt.Add(Data::Hub::GameStarted.Subscribe([] { SignalExt::Fire(Data::Hub::LoadLevel); }));
  _ltt.Add(Data::Hub::LoadLevel.Subscribe([this] { GenerateLevel(); }));
  _ltt.Add(Data::Hub::LevelProgressChanged.Subscribe([this](float progress) { OnLevelProgressChanged(progress); }));
}

std::int32_t LevelSpawner::ActualIndex(std::int32_t level, std::int32_t count) {
  if (count <= 0) return -1;
  return std::clamp(level, 0, count - 1);
}

void LevelSpawner::GenerateLevel() {
  const std::size_t size = _levelList != nullptr ? _levelList->AllLevels().size() : 0;
  const auto count = static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
  // The counter is never negative in the profile; a negative one is read as
  // the first level rather than used as an index.
  const std::int32_t level = std::max(Profile::PlayerProfile::CurrentLevel(), 0);
  const std::int32_t index = ActualIndex(level, count);
  if (index < 0) {
    engine::Log::Error("LevelSpawner:: No levels in the level list; there is no level to generate", this);
    return;
  }
  const Data::Levels::LevelData* data = _levelList->AllLevels()[static_cast<std::size_t>(index)];
  SignalExt::Fire(Data::Hub::GenerateLevel, data);
  SignalExt::Fire(Data::Hub::LevelGenerationCompleted, Data::Levels::LevelMetaData{index, level, data});
}

void LevelSpawner::OnLevelProgressChanged(float progress) {
  if (!(progress >= 1.0f)) return;
  // Listeners of LevelComplete still see the counter of the completed level.
  SignalExt::Fire(Data::Hub::LevelComplete);
  const std::int32_t level = Profile::PlayerProfile::CurrentLevel();
  // The profile holds the counter below the int32 maximum, so the raise never
  // wraps; at the top it stays.
  if (level < std::numeric_limits<std::int32_t>::max()) Profile::PlayerProfile::SetCurrentLevel(level + 1);
  Profile::PlayerProfile::RequestSave();
}

}  // namespace Levels
