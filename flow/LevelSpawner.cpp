#include "flow/LevelSpawner.h"

#include "data/Hub.h"
#include "engine/log/Log.h"
#include "profile/PlayerProfile.h"

namespace Levels {

using Data::Hub;

void LevelSpawner::OnCreate() {
  _ltt.Subscribe(Hub::GameStarted, [] { SignalExt::Fire(Hub::LoadLevel); });
  _ltt.Subscribe(Hub::LoadLevel, [this] { GenerateLevel(); });
  _ltt.Subscribe(Hub::LevelProgressChanged, [](float progress) {
    if (!(progress >= 1.0f)) return;
    SignalExt::Fire(Hub::LevelComplete);
    Profile::PlayerProfile::SetCurrentLevel(Profile::PlayerProfile::CurrentLevel() + 1);
  });
}

void LevelSpawner::GenerateLevel() {
  if (_levelList == nullptr || _levelList->AllLevels().empty()) {
    engine::Log::Error("LevelSpawner:: no levels in the level list", this);
    return;
  }
  const std::int32_t level = Profile::PlayerProfile::CurrentLevel();
  const auto count = static_cast<std::int32_t>(_levelList->AllLevels().size());
  const std::int32_t index = level < count ? level : count - 1;
  const Data::Levels::LevelData* data = _levelList->AllLevels()[static_cast<std::size_t>(index)];
  SignalExt::Fire(Hub::GenerateLevel, data);
  SignalExt::Fire(Hub::LevelGenerationCompleted, Data::Levels::LevelMetaData{index, level, data});
}

}  // namespace Levels
