#include "analytics/LocalEventLog.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "profile/PlayerSettings.h"

namespace Analytics {
namespace {

using Data::Analytics::LevelAnalyticsData;

void Put(nlohmann::json& line, std::string_view key, const std::optional<std::string>& value) {
  if (value) line[std::string(key)] = *value;
}

nlohmann::json LevelLine(std::string_view event, const LevelAnalyticsData& data) {
  nlohmann::json line = nlohmann::json::object();
  line["event"] = std::string(event);
  Put(line, EventSenderAnalytics::P_LevelNumber, data.LevelNumber);
  Put(line, EventSenderAnalytics::P_LevelName, data.LevelName);
  Put(line, EventSenderAnalytics::P_TotalSession, data.TotalSessionsPlayed);
  Put(line, EventSenderAnalytics::P_Result, data.CompletionResult);
  Put(line, EventSenderAnalytics::P_Time, data.PlayTime);
  Put(line, EventSenderAnalytics::P_Progress, data.Progress);
  // Levels played with more time are told apart from the others.
  if (Profile::PlayerSettings::RelaxedPatience()) line[std::string(EventSenderAnalytics::P_RelaxedPatience)] = "1";
  return line;
}

}  // namespace

void LocalEventLog::Init() {
  if (engine::Application::PersistentStorageEnabled()) FilePath();
}

const std::string& LocalEventLog::FilePath() {
  if (_path.empty()) _path = engine::Application::PersistentDataPath() + std::string(FileName);
  return _path;
}

void LocalEventLog::SendLevelStart(LevelAnalyticsData data) { Append(LevelLine(E_LevelStart, data).dump()); }

void LocalEventLog::SendLevelFinish(LevelAnalyticsData data) { Append(LevelLine(E_LevelFinish, data).dump()); }

void LocalEventLog::SendRateUs(Data::Analytics::RateUsTrackData data) {
  nlohmann::json line = nlohmann::json::object();
  line["event"] = std::string(E_RateUs);
  line[std::string(P_ShowReason)] = data.ShowReason;
  line[std::string(P_RateResult)] = data.RateResult;
  Append(line.dump());
}

void LocalEventLog::Append(const std::string& line) {
  if (!engine::Application::PersistentStorageEnabled()) return;
  const std::filesystem::path file(FilePath());
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // A line never splits across the two files; a file that is still empty
  // takes even an oversized line rather than rotating for ever.
  if (!ec && size > 0 && size + line.size() + 1 > maxBytes) {
    std::filesystem::path rotated = file;
    rotated.replace_filename(std::string(RotatedFileName));
    std::filesystem::rename(file, rotated, ec);
    if (ec) throw std::runtime_error("cannot move " + file.string() + " aside: " + ec.message());
  }
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) throw std::runtime_error("cannot open " + file.string() + " for appending");
  out << line << '\n';
  out.flush();
  if (!out) throw std::runtime_error("cannot write to " + file.string());
}

}  // namespace Analytics
