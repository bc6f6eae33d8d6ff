#include "profile/PlayerProfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "data/Hub.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"
#include "profile/AtomicFile.h"
#include "profile/BadSaveCopies.h"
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
  // A run killed between creating a temporary file and renaming it leaves
  // the file behind; nothing else ever removes it. Beside the target of a
  // refused link nothing is ours. A game kept off the disk has none and
  // looks for none.
  const bool ours = S()._fileGuard != FileGuard::Refused;
  const int removed = engine::Application::PersistentStorageEnabled()
                          ? AtomicFile::RemoveStaleTemporaries(FullPath(), ours) +
                                BadSaveCopies::RemoveStaleParts(FullPath())
                          : 0;
  if (removed > 0) {
    engine::Log::Info("PlayerProfile:: Removed " + std::to_string(removed) +
                      " temporary file(s) left by an interrupted save");
  }
  PostProcessLoadedData();
  HandleVersioning();
  S()._loadedPreviously = true;
  S()._nextTimedSave = engine::Time::time() + S()._saveInterval;
  engine::Dispatcher::Start(engine::DispatchPhase::Frame, FrameReset());
  engine::Dispatcher::Start(engine::DispatchPhase::Late, SaveWhenDue());
  S()._focusSubscription = engine::Application::FocusChanged().Subscribe(&PlayerProfile::OnFocusChanged);
  S()._pauseSubscription = engine::Application::PauseChanged().Subscribe(&PlayerProfile::OnPauseChanged);
}

void PlayerProfile::LoadData() {
  using Outcome = SaveFileRead::Outcome;
  S()._fileGuard = FileGuard::None;
  S()._refusal.clear();
  if (!engine::Application::PersistentStorageEnabled()) {
    S()._data = PlayerData{};  // a simulation: every run is a first run
    return;
  }
  PlayerData loaded;
  const SaveFileRead read = SaveFile::Read(FullPath(), S().Bf, loaded);
  // A link may have been planted to make the game overwrite a file that is
  // not its own; it is left alone like a file that cannot be opened.
  const std::string linkRefusal =
      SaveFile::LinkRefusal(FullPath(), engine::Application::PersistentDataPath(), read);
  if (!linkRefusal.empty() || read.outcome == Outcome::Inaccessible) {
    const std::string why = linkRefusal.empty() ? read.error : linkRefusal;
    engine::Log::Warning("PlayerProfile:: Failed to load player data (" + why + "). Using new instance");
    // Perhaps only for a moment (a permission being fixed, a disk coming
    // back): the progress in it is worth more than this session's.
    S()._fileGuard = FileGuard::Refused;
    S()._refusal = "not saving over " + FullPath() + ", which could not be read at start (" + why + ")";
    engine::Log::Warning("PlayerProfile:: This session will not save: " + S()._refusal);
    S()._data = PlayerData{};
    return;
  }
  switch (read.outcome) {
    case Outcome::Missing:
      S()._data = PlayerData{};  // first run
      return;
    case Outcome::Inaccessible: return;  // refused above
    case Outcome::Damaged:
      engine::Log::Warning("PlayerProfile:: Failed to load player data (" + read.error + "). Using new instance");
      S()._fileGuard = FileGuard::KeepBadCopy;
      S()._data = PlayerData{};
      return;
    case Outcome::Loaded:
      break;
  }
  for (const std::string& lost : read.lostFields) {
    engine::Log::Warning("PlayerProfile:: Lost a field of the player data (" + lost + "); it takes its new value");
  }
  if (!read.lostFields.empty()) S()._fileGuard = FileGuard::KeepBadCopy;
  // A damaged or hand-edited file must not bring back what the setters
  // refuse, nor a counter the game cannot raise.
  loaded.CurrentLevel = std::clamp(loaded.CurrentLevel, 0, MaxLevel);
  loaded.SoftCurrency = std::max<std::int64_t>(loaded.SoftCurrency, 0);
  S()._data = loaded;
}

void PlayerProfile::SaveData() { TrySave(); }

// True means that a write was attempted, not that it succeeded; failures end up in _lastSaveError.
bool PlayerProfile::TrySave() {
  if (!S()._loadedPreviously || S()._savedThisFrame) return false;
  Write();
  S()._savedThisFrame = true;
  return true;
}

void PlayerProfile::Write() {
  State& s = S();
  if (s._writeBehind) CollectWrites(false);
  s._attempted = true;
  s._lastAttempt = s._data;
  if (s._fileGuard == FileGuard::Refused) {
    s._lastSaveError = s._refusal;  // said once, at load
    return;
  }
  if (!engine::Application::PersistentStorageEnabled()) {
    s._lastSaveError.clear();
    return;
  }
  std::string error;
  // Made at the first save and there from then on: looked at, not made again.
  struct stat dir {};
  if (::stat(DirPath().c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
    std::error_code ec;
    std::filesystem::create_directories(DirPath(), ec);
    if (ec) error = "cannot create " + DirPath() + ": " + ec.message();
  }
  if (error.empty() && s._fileGuard == FileGuard::KeepBadCopy) {
    CollectWrites(true);  // the copy is of the file as it was found
    std::error_code ec;
    std::string copy;
    if (!std::filesystem::exists(FullPath(), ec)) {
      s._fileGuard = FileGuard::None;  // gone meanwhile: nothing left to keep
    } else if (std::string kept = BadSaveCopies::Keep(FullPath(), std::chrono::system_clock::now(), copy);
               kept.empty()) {
      engine::Log::Info("PlayerProfile:: Kept the unreadable save as " + copy);
      s._fileGuard = FileGuard::None;
    } else {
      error = kept + "; the unreadable save is left as it is";
    }
  }
  if (error.empty()) {
    s.Bf.Serialize(s._data, s._record, s._bytes);
    if (s._writeBehind) {
      s._writer.Submit(FullPath(), s._bytes);
      return;  // noted when the writer is done
    }
    error = AtomicFile::Replace(FullPath(), s._bytes, s._scratch);
  }
  if (s._writeBehind) CollectWrites(true);  // the writes before this one are noted first
  NoteOutcome(std::move(error));
}

void PlayerProfile::NoteOutcome(std::string error) {
  State& s = S();
  // A read-only or full disk fails every save the same way: said once, and
  // counted for the exit; a new reason, or a failure after a good save, is news.
  if (error.empty()) {
    s._repeatedFailures = 0;
  } else if (error == s._lastSaveError) {
    ++s._repeatedFailures;
  } else {
    ReportRepeatedFailures();
    engine::Log::Warning("PlayerProfile:: Failed to save player data: " + error);
  }
  s._lastSaveError = std::move(error);
}

void PlayerProfile::ReportRepeatedFailures() {
  State& s = S();
  if (s._repeatedFailures == 0) return;
  engine::Log::Warning("PlayerProfile:: Saving failed " + std::to_string(s._repeatedFailures) +
                       " more time(s) for the same reason: " + s._lastSaveError);
  s._repeatedFailures = 0;
}

void PlayerProfile::CollectWrites(bool wait) {
  State& s = S();
  if (wait) s._writer.WaitIdle();
  s._writer.TakeOutcomes(s._outcomes);
  for (std::string& outcome : s._outcomes) NoteOutcome(std::move(outcome));
  s._outcomes.clear();
}

const std::string& PlayerProfile::LastSaveError() {
  if (S()._writeBehind) CollectWrites(true);
  return S()._lastSaveError;
}

void PlayerProfile::SetWriteBehind(bool on) {
#if defined(__EMSCRIPTEN__)
  (void)on;  // no threads there
#else
  if (!on && S()._writeBehind) CollectWrites(true);
  S()._writeBehind = on;
#endif
}

void PlayerProfile::RequestSave() { S()._saveRequested = true; }

// A negative value becomes 0, which SaveWhenDue treats as always due. The wait restarts from now:
// 30 set at time 100 makes the next timed save due at 130.
void PlayerProfile::SetSaveInterval(double gameSeconds) {
  S()._saveInterval = std::max(gameSeconds, 0.0);
  S()._nextTimedSave = engine::Time::time() + S()._saveInterval;
}

std::vector<std::uint8_t> PlayerProfile::RecordBytes() { return S().Bf.Serialize(S()._data); }

std::string PlayerProfile::FinalSave() {
  State& s = S();
  if (!s._loadedPreviously) return {};
  if (s._writeBehind) CollectWrites(true);
  // The pause notice of the quit usually saved a moment ago.
  if (s._attempted && s._lastAttempt == s._data) {
    ReportRepeatedFailures();
    return s._lastSaveError;
  }
  Write();
  if (s._writeBehind) CollectWrites(true);
  s._savedThisFrame = true;
  ReportRepeatedFailures();
  return s._lastSaveError;
}

void PlayerProfile::PostProcessLoadedData() {
  UpdateAudioState();
  UpdateVibroState();
}

// Only the number changes; no fields are converted, and the file gets it with the next save.
void PlayerProfile::HandleVersioning() {
  if (S()._data.Version != AppVersion) S()._data.Version = AppVersion;
}

void PlayerProfile::UpdateAudioState() {
  engine::Application::SetMasterVolume(S()._data.SoundDisabled ? 0.0f : 1.0f);
}

void PlayerProfile::UpdateVibroState() { engine::Application::SetHapticsDisabled(S()._data.VibroDisabled); }

void PlayerProfile::SetCurrentLevel(std::int32_t value) { S()._data.CurrentLevel = std::clamp(value, 0, MaxLevel); }

void PlayerProfile::SetSoftCurrency(std::int64_t value) {
  S()._data.SoftCurrency = std::max<std::int64_t>(value, 0);
  // Listeners receive the limited value: setting -20 stores and signals 0.
  SignalExt::Fire(Data::Hub::SoftCurrencyChanged, S()._data.SoftCurrency);
}

void PlayerProfile::SetVibroDisabled(bool value) {
  S()._data.VibroDisabled = value;
  // The setting takes effect before the signal, so listeners find the new state in place.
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

engine::MicroRoutine PlayerProfile::SaveWhenDue() {
  for (;;) {
    State& s = S();
    const double now = engine::Time::time();
    if (s._writeBehind) CollectWrites(false);
    const bool due = s._saveRequested || s._saveInterval <= 0.0 || now >= s._nextTimedSave;
    if (due && TrySave()) {
      s._saveRequested = false;
      s._nextTimedSave = now + s._saveInterval;
    }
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
