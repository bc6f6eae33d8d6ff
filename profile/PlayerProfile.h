#pragma once
// The player's persisted record behind static properties. Init loads it from
// the save file before the first scene; property writes change memory only;
// the file is written when the application loses focus or is paused, at most
// once per frame. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reactive/Subscription.h"
#include "engine/runtime/Dispatcher.h"
#include "profile/BinaryRecordSerializer.h"
#include "profile/ColorSerializationSurrogate.h"
#include "profile/PlayerData.h"
#include "profile/RateUsData.h"
#include "profile/SurrogateSelector.h"

namespace Profile {

class PlayerProfile {
 public:
  static constexpr std::string_view DirName = "Data";
  static constexpr std::string_view FileName = "PlayerData.dat";
  static constexpr std::int32_t AppVersion = 1;

  // Called once by the runtime before the first scene is loaded: loads the
  // record, applies the sound and vibration switches, raises Version, starts
  // the per-frame save re-arm and subscribes saving to focus loss and pause.
  static void Init();

  // Replaces the record with the save file's content, or with a new record
  // when there is no file (silently) or it cannot be read (with a warning).
  static void LoadData();

  // Writes the record to the save file unless Init has not run yet or a save
  // was already attempted this frame; a failure is logged and the game goes on.
  static void SaveData();

  // Applies the loaded record's switches to the platform: sound, then vibration.
  static void PostProcessLoadedData();

  // Brings Version up to AppVersion; writes nothing to disk.
  static void HandleVersioning();

  // Master volume 0 when sound is disabled, 1 otherwise.
  static void UpdateAudioState();

  // The haptics switch follows VibroDisabled.
  static void UpdateVibroState();

  // The save directory and file, built on first use and cached for the process.
  static const std::string& DirPath();
  static const std::string& FullPath();

  // Properties. Reads return the stored field; writes never touch the file.
  static std::int32_t CurrentLevel() { return _data.CurrentLevel; }
  static void SetCurrentLevel(std::int32_t value);  // negative stored as 0; raises nothing
  static std::int64_t SoftCurrency() { return _data.SoftCurrency; }
  static void SetSoftCurrency(std::int64_t value);  // negative stored as 0, then raises SoftCurrencyChanged
  static bool VibroDisabled() { return _data.VibroDisabled; }
  static void SetVibroDisabled(bool value);  // stores, applies haptics, then raises VibroDisabled
  static bool SoundDisabled() { return _data.SoundDisabled; }
  static void SetSoundDisabled(bool value);  // stores, applies volume, then raises SoundDisabled
  static Data::RateUs::RateUsData RateUsData() { return _data.RateUsData; }  // a copy
  static void SetRateUsData(const Data::RateUs::RateUsData& value) { _data.RateUsData = value; }
  static std::int32_t TotalSessionsPlayed() { return _data.TotalSessionsPlayed; }
  static void SetTotalSessionsPlayed(std::int32_t value) { _data.TotalSessionsPlayed = value; }
  static bool TutorialIsDone() { return _data.TutorialIsDone; }
  static void SetTutorialIsDone(bool value) { _data.TutorialIsDone = value; }
  static std::int32_t TutorialStep() { return _data.TutorialStep; }
  static void SetTutorialStep(std::int32_t value) { _data.TutorialStep = value; }
  static std::int32_t UnlockedSeatsIndex() { return _data.UnlockedSeatsIndex; }
  static void SetUnlockedSeatsIndex(std::int32_t value) { _data.UnlockedSeatsIndex = value; }
  static std::int32_t UnlockedTablesIndex() { return _data.UnlockedTablesIndex; }
  static void SetUnlockedTablesIndex(std::int32_t value) { _data.UnlockedTablesIndex = value; }
  static std::int32_t Version() { return _data.Version; }

 private:
  // Resumed by the dispatcher once per frame for the rest of the process;
  // each resume re-arms saving.
  static engine::MicroRoutine FrameReset();

  static void OnFocusChanged(bool hasFocus);
  static void OnPauseChanged(bool paused);

  inline static PlayerData _data{};           // the record (a new record until LoadData)
  inline static std::string _dirPath;          // cached save directory
  inline static std::string _fullPath;         // cached save file path
  inline static bool _loadedPreviously = false;  // saving is refused until Init has loaded
  inline static bool _savedThisFrame = false;    // a save was attempted since the last frame reset
  inline static BinaryRecordSerializer Bf;       // writes and reads the save file
  inline static Surrogates::ColorSerializationSurrogate ColorSS;  // registered with Selector
  inline static SurrogateSelector Selector;      // attached to Bf by Init
  inline static engine::Subscription _focusSubscription;  // lives for the process
  inline static engine::Subscription _pauseSubscription;  // lives for the process
};

}  // namespace Profile
