#include "analytics/AnalyticsTracker.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <exception>
#include <string>
#include <utility>

#include "data/Hub.h"
#include "data/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"
#include "profile/PlayerProfile.h"
#include "utility/StringCache.h"

using Data::Analytics::LevelAnalyticsData;
using Profile::PlayerProfile;
using Utility::StringCache;

namespace Analytics {
namespace {

// "Analytics::LocalEventLog": the sender's type as its author wrote it.
std::string TypeName(const std::type_info& type) {
  int status = 0;
  // With a null buffer the demangler allocates the text with malloc, hence std::free as the
  // deleter. On failure the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

// The 0.001 is slack in percentage points: 0.15000001 becomes 14.999 and rounds up to 15, while
// 0.421 becomes 42.099 and still rounds up to 43.
std::int32_t AnalyticsTracker::ProgressPercent(float progress) {
  // 0.05f added three times is 0.15000001f: a plain ceiling would say 16.
  const double percent = std::ceil(static_cast<double>(progress) * 100.0 - 0.001);
  if (!(percent > 0.0)) return 0;  // NaN and anything at or below 0
  // The cap comes before the cast because converting a double beyond the integer's range is
  // undefined.
  return percent >= 100.0 ? 100 : static_cast<std::int32_t>(percent);
}

void AnalyticsTracker::OnCreate() {
  _ltt.Subscribe(Data::Hub::LoadLevel, [this] { OnLoadLevel(); });
  _ltt.Subscribe(Data::Hub::LevelGenerationCompleted,
                 [this](const Data::Levels::LevelMetaData& meta) { OnLevelGenerated(meta); });
  _ltt.Subscribe(Data::Hub::LevelProgressChanged, [this](float p) { OnProgress(p); });
  _ltt.Subscribe(Data::Hub::LevelComplete, [this] { OnLevelComplete(); });
  _ltt.Subscribe(Data::Hub::LevelFailed, [this] { SendLevelComplete(FailedCompletionReason); });
  _ltt.Subscribe(Data::Hub::TrackRateUs, [this](const Data::Analytics::RateUsTrackData& d) { SendRateUs(d); });
  _ltt.Subscribe(engine::Application::PauseChanged(), [this](bool paused) { SetAway(paused, _unfocused); });
  _ltt.Subscribe(engine::Application::FocusChanged(), [this](bool focused) { SetAway(_paused, !focused); });
}

void AnalyticsTracker::CountSession() {
  PlayerProfile::SetTotalSessionsPlayed(PlayerProfile::TotalSessionsPlayed() + 1);
  Data::RateUs::RateUsData d = PlayerProfile::RateUsData();
  d.RateUsSessionsPlayed += 1;
  PlayerProfile::SetRateUsData(d);
}

void AnalyticsTracker::OnLoadLevel() {
  if (_countedAhead) {
    // The level spawner heard this LoadLevel first and its generation has
    // been reported with the session already counted.
    _countedAhead = false;
    return;
  }
  CountSession();
  // Tells the coming generation that its session is counted. If the count was 7, the start report
  // says 8 in either order of arrival.
  _loadSeen = true;
}

void AnalyticsTracker::OnProgress(float progress) {
  _currentProgress = progress;
  _progressHeard = Data::Hub::LevelProgressChanged.Get().RaiseCount();
  if (_winPending) {
    _winPending = false;
    SendLevelComplete(WinCompletionReason);
  }
}

void AnalyticsTracker::OnLevelComplete() {
  // The level spawner completes the level inside the delivery of the
  // progress that completed it; when it heard that progress before us, the
  // win waits for our own delivery of it, later in the same raise.
  const auto& progress = Data::Hub::LevelProgressChanged.Get();
  if (progress.Delivering() && progress.RaiseCount() != _progressHeard) {
    _winPending = true;
    return;
  }
  SendLevelComplete(WinCompletionReason);
}

void AnalyticsTracker::OnLevelGenerated(const Data::Levels::LevelMetaData& meta) {
  // Count first, then report: when the spawner's LoadLevel listener runs
  // before ours, the generation arrives before our LoadLevel does.
  if (!_loadSeen) {
    CountSession();
    _countedAhead = true;
  }
  _loadSeen = false;
  _levelMetaData = meta;
  // Taken from PlayClock, like the finish time, so absences before the level cancel out in the
  // difference.
  _levelStartTime = PlayClock();
  _currentProgress = 0.0f;
  const LevelAnalyticsData record = GatherLevelAnalytics();
  ForEachSender("SendLevelStart", [&](EventSenderAnalytics& s) { s.SendLevelStart(record); });
}

LevelAnalyticsData AnalyticsTracker::GatherLevelAnalytics() const {
  LevelAnalyticsData d;
  d.LevelNumber = StringCache::GetString(static_cast<std::int64_t>(_levelMetaData.ActualLevelIndex) + 1);
  // A level without a name on screen or in its asset reports no name at all.
  std::string name = _levelNameOnScreen ? _levelNameOnScreen() : std::string();
  if (name.empty() && _levelMetaData.LevelData != nullptr) name = _levelMetaData.LevelData->name;
  if (!name.empty()) d.LevelName = std::move(name);
  d.TotalSessionsPlayed = StringCache::CachedString(PlayerProfile::TotalSessionsPlayed());
  return d;
}

void AnalyticsTracker::SendLevelComplete(std::string_view completionReason) {
  LevelAnalyticsData record = GatherLevelAnalytics();
  record.CompletionResult = std::string(completionReason);
  record.Progress = StringCache::CachedString(ProgressPercent(_currentProgress));
  const double played = PlayClock() - _levelStartTime;
  // The cast drops the fraction: 59.9 seconds are reported as "59".
  record.PlayTime = StringCache::GetString(played > 0.0 ? static_cast<std::int64_t>(played) : 0);
  ForEachSender("SendLevelComplete", [&](EventSenderAnalytics& s) { s.SendLevelFinish(record); });
}

void AnalyticsTracker::SendRateUs(const Data::Analytics::RateUsTrackData& data) {
  ForEachSender("SendRateUs", [&](EventSenderAnalytics& s) { s.SendRateUs(data); });
}

// Stands still during an absence. With 5 s away earlier and a new absence since 40, it gives 50 -
// 15 = 35 at time 50 and 60 - 25 = 35 at time 60.
double AnalyticsTracker::PlayClock() const {
  const double now = engine::Time::time();
  const double away = _awayTotal + ((_paused || _unfocused) ? now - _awaySince : 0.0);
  return now - away;
}

// Only changes of the combined state touch the clock, so overlapping causes count once: paused at
// 10, unfocused at 12, resumed at 15 and focused at 20 adds 10 seconds.
void AnalyticsTracker::SetAway(bool paused, bool unfocused) {
  const bool wasAway = _paused || _unfocused;
  const bool away = paused || unfocused;
  const double now = engine::Time::time();
  if (away && !wasAway) _awaySince = now;
  if (!away && wasAway) _awayTotal += now - _awaySince;
  _paused = paused;
  _unfocused = unfocused;
}

template <class Call>
void AnalyticsTracker::ForEachSender(std::string_view operation, Call call) {
  for (const auto& handle : _analytics) {
    EventSenderAnalytics* sender = handle.Get();
    if (sender == nullptr) continue;  // destroyed since the scene was authored
    std::string failure;
    try {
      call(*sender);
      continue;
    } catch (const std::exception& e) {
      // Copied out because the exception may be gone once the handler ends, and the message is
      // built after it.
      failure = e.what();
    } catch (...) {
      failure = "an unknown failure";
    }
    const std::string self = "AnalyticsTracker:: (" + sceneObject()->name() + ") ";
    const std::string target = sender->sceneObject()->name() + " (" + TypeName(typeid(*sender)) + ")";
    engine::Log::Error(self + ":: Failed to " + std::string(operation) + " to " + target + ". Error: " + failure, this);
  }
}

}  // namespace Analytics
