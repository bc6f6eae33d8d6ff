#include "analytics/LocalEventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/UniqueFd.h"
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

// A line cut short by a crash or a full disk would have the next line glued
// to it; returns the size the file has once such a line is dropped.
off_t DropUnfinishedLastLine(int fd, off_t size) {
  char chunk[4096];
  off_t end = size;
  while (end > 0) {
    const off_t start = end > static_cast<off_t>(sizeof chunk) ? end - static_cast<off_t>(sizeof chunk) : 0;
    const ssize_t n = ::pread(fd, chunk, static_cast<std::size_t>(end - start), start);
    if (n != end - start) return size;  // cannot tell: leave it
    for (ssize_t i = n; i > 0; --i) {
      if (chunk[i - 1] == '\n') {
        const off_t keep = start + i;
        return keep == size || ::ftruncate(fd, keep) == 0 ? keep : size;
      }
    }
    end = start;
  }
  return ::ftruncate(fd, 0) == 0 ? 0 : size;
}

}  // namespace

void LocalEventLog::Init() {
  // A game kept off the disk writes no log, and has none to tidy.
  if (!engine::Application::PersistentStorageEnabled()) return;
  FilePath();
  std::string why;
  const engine::UniqueFd file = engine::OpenRegularFile(_path, O_RDWR, 0644, why);
  if (!file.IsOpen()) return;  // no log yet, or one the first report will complain about
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || info.st_size == 0) return;
  const off_t kept = DropUnfinishedLastLine(file.Get(), info.st_size);
  if (kept != info.st_size) {
    engine::Log::Warning("LocalEventLog:: Dropped an unfinished last line (" +
                         std::to_string(info.st_size - kept) + " bytes) of " + _path);
  }
}

const std::string& LocalEventLog::FilePath() {
  // The name is joined without a separator, so the data path is relied on to end with one.
  if (_path.empty()) _path = engine::Application::PersistentDataPath() + std::string(FileName);
  return _path;
}

// dump() without an indent escapes line breaks inside strings, which keeps a record on one line.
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
  std::string why;
  const engine::UniqueFd out = engine::OpenRegularFile(file.string(), O_WRONLY | O_APPEND | O_CREAT, 0644, why);
  if (!out.IsOpen()) throw std::runtime_error("cannot open " + file.string() + " for appending: " + why);
  struct stat info {};
  if (::fstat(out.Get(), &info) != 0) throw std::runtime_error("cannot examine " + file.string());
  // One write for the whole line: a reader never sees half of it, and a
  // short write (a full disk) is cut back so that the file still ends on a
  // whole line.
  const std::string whole = line + '\n';
  ssize_t n = -1;
  do {
    n = ::write(out.Get(), whole.data(), whole.size());
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(whole.size())) return;
  why = n < 0 ? std::strerror(errno) : "only " + std::to_string(n) + " of " + std::to_string(whole.size()) +
                                           " bytes written";
  if (n > 0 && ::ftruncate(out.Get(), info.st_size) != 0) {
    throw std::runtime_error("cannot write to " + file.string() + " (" + why + ") nor cut the line back: " +
                             std::strerror(errno));
  }
  throw std::runtime_error("cannot write to " + file.string() + ": " + why);
}

}  // namespace Analytics
