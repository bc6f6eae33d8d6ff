#include "profile/PlayerProfile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/Hub.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "profile/SaveFile.h"

namespace Profile {

const std::string& PlayerProfile::DirPath() {
  if (_dirPath.empty()) {
    _dirPath = (std::filesystem::path(engine::Application::PersistentDataPath()) / DirName).string();
  }
  return _dirPath;
}

const std::string& PlayerProfile::FullPath() {
  if (_fullPath.empty()) _fullPath = (std::filesystem::path(DirPath()) / FileName).string();
  return _fullPath;
}

void PlayerProfile::Init() {
  Selector.AddColorSurrogate(&ColorSS);
  Bf.SetSurrogateSelector(&Selector);
  LoadData();
  PostProcessLoadedData();
  HandleVersioning();
  _loadedPreviously = true;
  engine::Dispatcher::Start(engine::DispatchPhase::Frame, FrameReset());
  _focusSubscription = engine::Application::FocusChanged().Subscribe(&PlayerProfile::OnFocusChanged);
  _pauseSubscription = engine::Application::PauseChanged().Subscribe(&PlayerProfile::OnPauseChanged);
}

void PlayerProfile::LoadData() {
  std::error_code ec;
  if (!std::filesystem::exists(FullPath(), ec)) {
    _data = PlayerData{};  // first run
    return;
  }
  PlayerData loaded;
  const std::string error = SaveFile::Load(FullPath(), Bf, loaded);
  if (!error.empty()) {
    engine::Log::Warning("PlayerProfile:: Failed to load player data (" + error + "). Using new instance");
    _data = PlayerData{};
    return;
  }
  // A damaged or hand-edited file must not bring back what the setters refuse.
  loaded.CurrentLevel = std::max(loaded.CurrentLevel, 0);
  loaded.SoftCurrency = std::max<std::int64_t>(loaded.SoftCurrency, 0);
  _data = loaded;
}

void PlayerProfile::SaveData() {
  if (!_loadedPreviously || _savedThisFrame) return;
  std::error_code ec;
  std::filesystem::create_directories(DirPath(), ec);
  std::string error;
  if (ec) {
    error = "cannot create " + DirPath() + ": " + ec.message();
  } else {
    error = SaveFile::Store(FullPath(), Bf, _data);
  }
  if (!error.empty()) engine::Log::Warning("PlayerProfile:: Failed to save player data: " + error);
  _savedThisFrame = true;
}

void PlayerProfile::PostProcessLoadedData() {
  UpdateAudioState();
  UpdateVibroState();
}

void PlayerProfile::HandleVersioning() {
  if (_data.Version != AppVersion) _data.Version = AppVersion;
}

void PlayerProfile::UpdateAudioState() {
  engine::Application::SetMasterVolume(_data.SoundDisabled ? 0.0f : 1.0f);
}

void PlayerProfile::UpdateVibroState() { engine::Application::SetHapticsDisabled(_data.VibroDisabled); }

void PlayerProfile::SetCurrentLevel(std::int32_t value) { _data.CurrentLevel = std::max(value, 0); }

void PlayerProfile::SetSoftCurrency(std::int64_t value) {
  _data.SoftCurrency = std::max<std::int64_t>(value, 0);
  SignalExt::Fire(Data::Hub::SoftCurrencyChanged, _data.SoftCurrency);
}

void PlayerProfile::SetVibroDisabled(bool value) {
  _data.VibroDisabled = value;
  UpdateVibroState();
  SignalExt::Fire(Data::Hub::VibroDisabled, value);
}

void PlayerProfile::SetSoundDisabled(bool value) {
  _data.SoundDisabled = value;
  UpdateAudioState();
  SignalExt::Fire(Data::Hub::SoundDisabled, value);
}

engine::MicroRoutine PlayerProfile::FrameReset() {
  for (;;) {
    _savedThisFrame = false;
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
