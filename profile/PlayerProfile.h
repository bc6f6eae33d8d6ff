#pragma once
// The player's persisted record behind static properties. Init loads it from
// the save file before the first scene; property writes change memory only;
// the file is written when the application loses focus or is paused, after a
// purchase or a finished level (RequestSave), every SaveInterval seconds of
// play and at exit (FinalSave), at most once per frame. Main thread only.
//
// Nothing the player earned is thrown away: a save file that cannot be read
// is kept as a ".bad-" copy (BadSaveCopies) before the first save replaces
// it, and one that cannot even be opened is never written over.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/RateUsData.h"
#include "engine/reactive/Subscription.h"
#include "engine/runtime/Dispatcher.h"
#include "profile/AtomicFile.h"
#include "profile/BinaryRecordSerializer.h"
#include "profile/ColorSerializationSurrogate.h"
#include "profile/NrbfRecord.h"
#include "profile/PlayerData.h"
#include "profile/SaveWriter.h"
#include "profile/SurrogateSelector.h"

namespace Profile {

class PlayerProfile {
 public:
  static constexpr std::string_view DirName = "Data";
  static constexpr std::string_view FileName = "PlayerData.dat";
  static constexpr std::int32_t AppVersion = 1;
  // The largest level counter: its level number (counter + 1) and a raise by
  // one still fit an int32. A larger counter in a file is read as this.
  static constexpr std::int32_t MaxLevel = 2147483646;
  // Game seconds between two saves during play.
  static constexpr double DefaultSaveInterval = 60.0;

  // Called once by the runtime before the first scene is loaded: loads the
  // record, applies the sound and vibration switches, raises Version, starts
  // the per-frame save re-arm and subscribes saving to focus loss and pause.
  static void Init();

  // Replaces the record with the save file's content, or with a new record
  // when there is no file (silently) or it cannot be read (with a warning).
  // A file that was read but not understood is copied aside before the next
  // save replaces it; a member of the wrong type costs only its field (a
  // warning each). A file that cannot be opened (permission, I/O error, not
  // a regular file) is never written over in this session: saves fail with
  // the reason instead.
  static void LoadData();

  // Writes the record to the save file unless Init has not run yet or a save
  // was already attempted this frame; a failure is logged and the game goes on.
  static void SaveData();

  // Asks for a save at the end of this frame, after everything the frame
  // changes has settled (a purchase changes the balance first and the unlock
  // counts after). When this frame has saved already, the save follows in the
  // next frame.
  static void RequestSave();

  // Game seconds between the saves made during play (DefaultSaveInterval
  // unless changed; 0 saves every frame, a test aid). Takes effect from the
  // next save on.
  static void SetSaveInterval(double gameSeconds);

  // The process is about to end and no frame follows: writes the record
  // unless the last save attempt already holds it (the frame gate is not
  // consulted, as it could not re-open). Returns an empty string when the
  // file holds the record, otherwise why it does not (logged as well). A
  // failure repeated for the same reason is logged once when it first
  // happens and counted here.
  static std::string FinalSave();

  // Why the last save attempt failed; empty after a successful one or before
  // any. Waits for a write still on its way (see SetWriteBehind).
  static const std::string& LastSaveError();

  // With `on`, the file is replaced on a thread of the profile's own and the
  // frame that saves goes on at once (SaveWriter); the outcome of a write is
  // logged by the frame that finds it done, and LastSaveError and FinalSave
  // wait for it. Off (the default), a save is on the disk when the call that
  // made it returns. A build without threads always saves in the frame.
  static void SetWriteBehind(bool on);
  // The bytes a save would write now: what a replay compares run against run.
  static std::vector<std::uint8_t> RecordBytes();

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
  static std::int32_t CurrentLevel() { return S()._data.CurrentLevel; }
  static void SetCurrentLevel(std::int32_t value);  // stored within 0..MaxLevel; raises nothing
  static std::int64_t SoftCurrency() { return S()._data.SoftCurrency; }
  static void SetSoftCurrency(std::int64_t value);  // negative stored as 0, then raises SoftCurrencyChanged
  static bool VibroDisabled() { return S()._data.VibroDisabled; }
  static void SetVibroDisabled(bool value);  // stores, applies haptics, then raises VibroDisabled
  static bool SoundDisabled() { return S()._data.SoundDisabled; }
  static void SetSoundDisabled(bool value);  // stores, applies volume, then raises SoundDisabled
  static Data::RateUs::RateUsData RateUsData() { return S()._data.RateUsData; }  // a copy
  static void SetRateUsData(const Data::RateUs::RateUsData& value) { S()._data.RateUsData = value; }
  static std::int32_t TotalSessionsPlayed() { return S()._data.TotalSessionsPlayed; }
  static void SetTotalSessionsPlayed(std::int32_t value) { S()._data.TotalSessionsPlayed = value; }
  static bool TutorialIsDone() { return S()._data.TutorialIsDone; }
  static void SetTutorialIsDone(bool value) { S()._data.TutorialIsDone = value; }
  static std::int32_t TutorialStep() { return S()._data.TutorialStep; }
  static void SetTutorialStep(std::int32_t value) { S()._data.TutorialStep = value; }
  static std::int32_t UnlockedSeatsIndex() { return S()._data.UnlockedSeatsIndex; }
  static void SetUnlockedSeatsIndex(std::int32_t value) { S()._data.UnlockedSeatsIndex = value; }
  static std::int32_t UnlockedTablesIndex() { return S()._data.UnlockedTablesIndex; }
  static void SetUnlockedTablesIndex(std::int32_t value) { S()._data.UnlockedTablesIndex = value; }
  static std::int32_t Version() { return S()._data.Version; }

 private:
  // Resumed by the dispatcher once per frame for the rest of the process;
  // each resume re-arms saving.
  static engine::MicroRoutine FrameReset();

  // A late-phase routine for the rest of the process: serves RequestSave and
  // the timed saves once the frame's work is done.
  static engine::MicroRoutine SaveWhenDue();

  // The gated save; false when the gate refused and nothing was attempted.
  static bool TrySave();
  // One save attempt, gate or not: keeps a copy of an unreadable file first,
  // then replaces the file; records and logs the outcome.
  static void Write();
  // Says how often the last reason repeated unsaid, if it did; at exit and
  // before a new reason is said.
  static void ReportRepeatedFailures();
  // Records and logs the outcome of one write (see Write).
  static void NoteOutcome(std::string error);
  // Notes the outcomes of the writes done behind the frame; with `wait`,
  // once every write handed over is done.
  static void CollectWrites(bool wait);

  // What LoadData decided about the file on disk.
  enum class FileGuard {
    None,         // ours to replace
    KeepBadCopy,  // read but not understood: copy it aside before replacing it
    Refused,      // could not be opened: never written over this session
  };

  static void OnFocusChanged(bool hasFocus);
  static void OnPauseChanged(bool paused);

  // Everything the profile holds, one per world.
  struct State {
    PlayerData _data{};           // the record (a new record until LoadData)
    std::string _dirPath;          // cached save directory
    std::string _fullPath;         // cached save file path
    bool _loadedPreviously = false;  // saving is refused until Init has loaded
    bool _savedThisFrame = false;    // a save was attempted since the last frame reset
    FileGuard _fileGuard = FileGuard::None;  // set by LoadData
    std::string _refusal;            // why the file is not written over (Refused)
    bool _saveRequested = false;     // RequestSave since the last save of the routine
    double _saveInterval = DefaultSaveInterval;  // game seconds between timed saves
    double _nextTimedSave = DefaultSaveInterval;  // game time of the next timed save
    bool _attempted = false;         // a save was attempted in this process
    PlayerData _lastAttempt{};       // the record as the last attempt tried to write it
    std::string _lastSaveError;      // that attempt's failure; empty on success
    int _repeatedFailures = 0;       // failures since, for that same reason, not logged one by one
    BinaryRecordSerializer Bf;       // writes and reads the save file
    Surrogates::ColorSerializationSurrogate ColorSS;  // registered with Selector
    SurrogateSelector Selector;      // attached to Bf by Init
    engine::Subscription _focusSubscription;  // lives as long as the world
    engine::Subscription _pauseSubscription;  // lives as long as the world
    // Kept from one save to the next, so that saving allocates nothing once warm.
    NrbfRecord _record;                  // the record as last serialised
    std::vector<std::uint8_t> _bytes;    // its bytes
    AtomicFile::Scratch _scratch;        // the names of a write made in the frame
    std::vector<std::string> _outcomes;  // taken from _writer
    bool _writeBehind = false;           // SetWriteBehind
    SaveWriter _writer;                  // last: the first to go, after its last write
  };
  static State& S();
};

}  // namespace Profile
