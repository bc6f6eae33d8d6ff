#pragma once
// The base of every analytics sender: a component that passes the tracker's
// reports on to one backend. The tracker calls the three Send operations in
// the order of its list, each guarded on its own: a sender reports a failure
// by throwing (std::exception), which costs only that one report.

#include <string_view>

#include "analytics/LevelAnalyticsData.h"
#include "data/RateUsTrackData.h"
#include "engine/core/Component.h"

namespace Analytics {

class EventSenderAnalytics : public engine::Component {
 public:
  virtual void SendLevelStart(Data::Analytics::LevelAnalyticsData data) = 0;
  virtual void SendLevelFinish(Data::Analytics::LevelAnalyticsData data) = 0;
  virtual void SendRateUs(Data::Analytics::RateUsTrackData data) = 0;

  // Event names and parameter keys for the senders.
  static constexpr std::string_view E_LevelStart = "level_start";
  static constexpr std::string_view E_LevelFinish = "level_finish";
  static constexpr std::string_view E_RateUs = "rate_us";
  static constexpr std::string_view P_LevelNumber = "level_number";
  static constexpr std::string_view P_LevelName = "level_name";
  static constexpr std::string_view P_TotalSession = "level_count";
  static constexpr std::string_view P_Result = "result";
  static constexpr std::string_view P_Time = "time";
  static constexpr std::string_view P_Progress = "progress";
  static constexpr std::string_view P_ShowReason = "show_reason";
  static constexpr std::string_view P_RateResult = "rate_result";
  static constexpr std::string_view P_RelaxedPatience = "relaxed_patience";

 protected:
  EventSenderAnalytics() = default;
  EventSenderAnalytics(const EventSenderAnalytics& other) = default;

  // Prepares the backend; called once, when the sender runs its first frame.
  // Reports may arrive before that (a level generated in the creation
  // sweep), so a sender must cope with them.
  virtual void Init() = 0;

  void OnStart() override { Init(); }

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};

}  // namespace Analytics
