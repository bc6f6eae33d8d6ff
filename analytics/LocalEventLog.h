#pragma once
// An analytics sender of our own that keeps the reports on this machine: each
// report is appended as one JSON line to `<data dir>/analytics.jsonl` (the
// event under "event", the fields under the senders' keys, empty fields left
// out). Before a line would take the file past `maxBytes` the file is moved
// to `analytics.jsonl.1` (replacing an older one) and a new file is begun.
// Nothing is ever sent anywhere.
//
// Each line is appended with one write; a write cut short (a full disk) is
// cut back, so the file always ends on a whole line. A last line left
// unfinished by a crash is dropped at Init.
//
// A line that cannot be written throws std::runtime_error with the reason;
// the tracker logs it and the game goes on.

#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/EventSenderAnalytics.h"
#include "engine/core/FreshOnCopy.h"

namespace Analytics {

class LocalEventLog : public EventSenderAnalytics {
  ENGINE_COMPONENT(LocalEventLog)
 public:
  static constexpr std::string_view FileName = "analytics.jsonl";
  static constexpr std::string_view RotatedFileName = "analytics.jsonl.1";
  static constexpr std::uintmax_t DefaultMaxBytes = 1024 * 1024;

  std::uintmax_t maxBytes = DefaultMaxBytes;  // authored; the size the file may reach

  void SendLevelStart(Data::Analytics::LevelAnalyticsData data) override;
  void SendLevelFinish(Data::Analytics::LevelAnalyticsData data) override;
  void SendRateUs(Data::Analytics::RateUsTrackData data) override;

  // The file written to: the data directory as it was at Init (or at the
  // first report, if that came first).
  const std::string& FilePath();

 protected:
  void Init() override;

 private:
  void Append(const std::string& line);

  // Empty until Init or the first report; a clone works it out again from
  // the data directory set by then.
  engine::FreshOnCopy<std::string> _path;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    EventSenderAnalytics::VisitFields(v);
    v("maxBytes", maxBytes);
    v("_path", _path);
  }
};

}  // namespace Analytics
