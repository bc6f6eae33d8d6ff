#include "flow/level/LevelSpawner.h"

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

Data::Levels::LevelMetaData LevelSpawner::MetaDataFor(const Data::Levels::LevelList* list, std::int32_t level) {
  const std::size_t size = list != nullptr ? list->AllLevels().size() : 0;
  const auto count = static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
  // The counter is never negative in the profile; a negative one is read as
  // the first level rather than used as an index.
  level = std::max(level, 0);
  const std::int32_t index = ActualIndex(level, count);
  const Data::Levels::LevelData* data = index >= 0 ? list->AllLevels()[static_cast<std::size_t>(index)] : nullptr;
  return Data::Levels::LevelMetaData{index, level, data};
}

void LevelSpawner::GenerateLevel() {
  const Data::Levels::LevelMetaData meta = MetaDataFor(_levelList, Profile::PlayerProfile::CurrentLevel());
  if (meta.ActualLevelIndex < 0) {
    engine::Log::Error("LevelSpawner:: No levels in the level list; there is no level to generate", this);
    return;
  }
  SignalExt::Fire(Data::Hub::GenerateLevel, meta.LevelData);
  SignalExt::Fire(Data::Hub::LevelGenerationCompleted, meta);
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
