#include "profile/PlayerProfile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/Hub.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/world/World.h"
#include "profile/SaveFile.h"

namespace Profile {

PlayerProfile::State& PlayerProfile::S() { return engine::World::Current().Get<State>(); }

const std::string& PlayerProfile::DirPath() {
  if (S()._dirPath.empty()) {
    S()._dirPath = (std::filesystem::path(engine::Application::PersistentDataPath()) / DirName).string();
  }
  return S()._dirPath;
}

const std::string& PlayerProfile::FullPath() {
  if (S()._fullPath.empty()) S()._fullPath = (std::filesystem::path(DirPath()) / FileName).string();
  return S()._fullPath;
}

void PlayerProfile::Init() {
  S().Selector.AddColorSurrogate(&S().ColorSS);
  S().Bf.SetSurrogateSelector(&S().Selector);
  LoadData();
  PostProcessLoadedData();
  HandleVersioning();
  S()._loadedPreviously = true;
  engine::Dispatcher::Start(engine::DispatchPhase::Frame, FrameReset());
  S()._focusSubscription = engine::Application::FocusChanged().Subscribe(&PlayerProfile::OnFocusChanged);
  S()._pauseSubscription = engine::Application::PauseChanged().Subscribe(&PlayerProfile::OnPauseChanged);
}

void PlayerProfile::LoadData() {
  std::error_code ec;
  if (!std::filesystem::exists(FullPath(), ec)) {
    S()._data = PlayerData{};  // first run
    return;
  }
  PlayerData loaded;
  const std::string error = SaveFile::Load(FullPath(), S().Bf, loaded);
  if (!error.empty()) {
    engine::Log::Warning("PlayerProfile:: Failed to load player data (" + error + "). Using new instance");
    S()._data = PlayerData{};
    return;
  }
  // A damaged or hand-edited file must not bring back what the setters refuse.
  loaded.CurrentLevel = std::max(loaded.CurrentLevel, 0);
  loaded.SoftCurrency = std::max<std::int64_t>(loaded.SoftCurrency, 0);
  S()._data = loaded;
}

void PlayerProfile::SaveData() {
  if (!S()._loadedPreviously || S()._savedThisFrame) return;
  std::error_code ec;
  std::filesystem::create_directories(DirPath(), ec);
  std::string error;
  if (ec) {
    error = "cannot create " + DirPath() + ": " + ec.message();
  } else {
    error = SaveFile::Store(FullPath(), S().Bf, S()._data);
  }
  if (!error.empty()) engine::Log::Warning("PlayerProfile:: Failed to save player data: " + error);
  S()._savedThisFrame = true;
}

void PlayerProfile::PostProcessLoadedData() {
  UpdateAudioState();
  UpdateVibroState();
}

void PlayerProfile::HandleVersioning() {
  if (S()._data.Version != AppVersion) S()._data.Version = AppVersion;
}

void PlayerProfile::UpdateAudioState() {
  engine::Application::SetMasterVolume(S()._data.SoundDisabled ? 0.0f : 1.0f);
}

void PlayerProfile::UpdateVibroState() { engine::Application::SetHapticsDisabled(S()._data.VibroDisabled); }

void PlayerProfile::SetCurrentLevel(std::int32_t value) { S()._data.CurrentLevel = std::max(value, 0); }

void PlayerProfile::SetSoftCurrency(std::int64_t value) {
  S()._data.SoftCurrency = std::max<std::int64_t>(value, 0);
  SignalExt::Fire(Data::Hub::SoftCurrencyChanged, S()._data.SoftCurrency);
}

void PlayerProfile::SetVibroDisabled(bool value) {
  S()._data.VibroDisabled = value;
  UpdateVibroState();
  SignalExt::Fire(Data::Hub::VibroDisabled, value);
}

void PlayerProfile::SetSoundDisabled(bool value) {
  S()._data.SoundDisabled = value;
  UpdateAudioState();
  SignalExt::Fire(Data::Hub::SoundDisabled, value);
}

engine::MicroRoutine PlayerProfile::FrameReset() {
  for (;;) {
    S()._savedThisFrame = false;
    co_await engine::NextPhase{};
  }
}

void PlayerProfile::OnFocusChanged(bool hasFocus) {
  if (!hasFocus) SaveData();
}

void PlayerProfile::OnPauseChanged(bool paused) {
  if (paused) SaveData();
}

}  // namespace Profile
