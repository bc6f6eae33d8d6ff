#pragma once
// Turns the hub's level and rate-us events into analytics reports for every
// sender in `_analytics`, and keeps the profile's session counters that the
// rate-us rules read.
//
// Promises:
// - Each LoadLevel counts one session (TotalSessionsPlayed and
//   RateUsData.RateUsSessionsPlayed, nothing else of the record), and the
//   level start report of that load carries the new count whichever of the
//   tracker and the level spawner subscribed first.
// - The progress reported at a finish is that of the current level: it is 0
//   from each LevelGenerationCompleted until a LevelProgressChanged. A win
//   raised inside a progress report reports that progress, whichever of the
//   tracker and the raiser of the win subscribed to it first.
// - PlayTime counts game seconds from the level's generation, without the
//   time the game spent paused or without focus.
// - A sender that throws costs only its own report, with one error line;
//   nothing reaches the raiser of the hub event.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analytics/EventSenderAnalytics.h"
#include "analytics/LevelAnalyticsData.h"
#include "data/LevelMetaData.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"

namespace Analytics {

class AnalyticsTracker : public engine::Component {
  ENGINE_COMPONENT(AnalyticsTracker)
 public:
  static constexpr std::string_view WinCompletionReason = "win";
  static constexpr std::string_view FailedCompletionReason = "fail";

  std::vector<engine::Handle<EventSenderAnalytics>> _analytics;  // authored; reports go out in this order
  // The name of the spa layout being played, set by the scene. A level is
  // named after it rather than after its level data, which follows the
  // counter and runs ahead of the layout after a win (and stops at the last
  // entry while the layouts loop). Without it, or when it answers empty, the
  // level data's name is reported.
  std::function<std::string()> _levelNameOnScreen;
  // The percentage reported for a progress in [0, 1]: rounded up, but a sum
  // of float steps that lands a hair above a whole percent stays on it.
  static std::int32_t ProgressPercent(float progress);

  // The record of the current level with the three finish fields empty.
  Data::Analytics::LevelAnalyticsData GatherLevelAnalytics() const;

 protected:
  // Subscribes to the hub's level and rate-us events and to the platform's
  // pause and focus notices, all released with the tracker.
  void OnCreate() override;

 private:
  void CountSession();
  void OnLoadLevel();
  void OnProgress(float progress);
  void OnLevelComplete();
  void OnLevelGenerated(const Data::Levels::LevelMetaData& meta);
  void SendLevelComplete(std::string_view completionReason);
  void SendRateUs(const Data::Analytics::RateUsTrackData& data);
  // Game seconds played, without paused or unfocused time.
  double PlayClock() const;
  void SetAway(bool paused, bool unfocused);

  template <class Call>
  void ForEachSender(std::string_view operation, Call call);

  engine::ReleaseList _ltt;
  // What this tracker has heard, all fresh in a clone: a clone is a tracker
  // made now, which reports from the next level it sees generated (a copied
  // pending win or counted load would report or skip what it never heard).
  engine::FreshOnCopy<float> _currentProgress;           // of the current level, 0 to 1
  engine::FreshOnCopy<double> _levelStartTime;           // PlayClock() at the level's generation
  engine::FreshOnCopy<Data::Levels::LevelMetaData> _levelMetaData;
  engine::FreshOnCopy<std::uint64_t> _progressHeard;  // the progress stream's raise count when we last heard it
  engine::FreshOnCopy<bool> _winPending;    // a win waits for the progress being delivered
  engine::FreshOnCopy<bool> _loadSeen;      // a LoadLevel was counted since the last generation
  engine::FreshOnCopy<bool> _countedAhead;  // a generation counted the LoadLevel still being delivered
  engine::FreshOnCopy<bool> _paused;        // the platform's pause notice
  engine::FreshOnCopy<bool> _unfocused;     // the window lost focus
  engine::FreshOnCopy<double> _awayTotal;   // game seconds spent paused or unfocused
  engine::FreshOnCopy<double> _awaySince;   // game time the current absence began

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_analytics", _analytics);
    v("_levelNameOnScreen", _levelNameOnScreen);
    v("_ltt", _ltt);
    v("_currentProgress", _currentProgress);
    v("_levelStartTime", _levelStartTime);
    v("_levelMetaData", _levelMetaData);
    v("_progressHeard", _progressHeard);
    v("_winPending", _winPending);
    v("_loadSeen", _loadSeen);
    v("_countedAhead", _countedAhead);
    v("_paused", _paused);
    v("_unfocused", _unfocused);
    v("_awayTotal", _awayTotal);
    v("_awaySince", _awaySince);
  }
};

}  // namespace Analytics
