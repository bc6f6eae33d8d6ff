#include "profile/BadSaveCopies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/UniqueFd.h"

namespace Profile {
namespace {

namespace fs = std::filesystem;

// The fields run from year to second at fixed width, so comparing two stamps as text also compares
// them in time; CopyName relies on this.
std::string UtcStamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Orders copies by their age on disk: the clock that named a copy may since
// have been set back (or forward), the time the file was written stays
// honest relative to the others. Ties (a coarse file system) go by name
// time, then by the number that tells apart copies of the same second
// ("...Z" before "...Z-2" before "...Z-10").
struct CopyName {
  std::string path;
  std::string stamp;
  int number = 1;
  fs::file_time_type written{};
  bool operator<(const CopyName& o) const {
    if (written != o.written) return written < o.written;
    return stamp != o.stamp ? stamp < o.stamp : number < o.number;
  }
};

std::vector<CopyName> Copies(const fs::path& save) {
  const std::string prefix = save.filename().string() + std::string(BadSaveCopies::Infix);
  fs::path dir = save.parent_path();
  if (dir.empty()) dir = ".";
  std::vector<CopyName> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    CopyName copy{it->path().string(), name.substr(prefix.size())};
    copy.written = fs::last_write_time(it->path(), ec);
    ec.clear();
    if (const auto dash = copy.stamp.find('-'); dash != std::string::npos) {
      const char* first = copy.stamp.data() + dash + 1;
      std::from_chars(first, copy.stamp.data() + copy.stamp.size(), copy.number);
      copy.stamp.resize(dash);
    }
    found.push_back(std::move(copy));
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string Failure(const char* step, const std::string& path, int error) {
  return std::string("cannot keep the unreadable save: ") + step + " " + path + ": " + std::strerror(error);
}

// An independent copy of the content (through links), flushed to the device,
// in a hidden file next to `nearName`; a second name for the same file would
// change with it if it were ever written in place.
std::string CopyToTemporary(const std::string& from, const fs::path& nearName, std::string& temp) {
  engine::UniqueFd in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!in.IsOpen()) return Failure("cannot open", from, errno);
  struct stat info {};
  if (::fstat(in.Get(), &info) != 0) return Failure("cannot examine", from, errno);
  if (!S_ISREG(info.st_mode)) return Failure("not a regular file:", from, EINVAL);
  std::string pattern = (nearName.parent_path() / ("." + nearName.filename().string() + ".part-XXXXXX")).string();
  engine::UniqueFd out(::mkstemp(pattern.data()));
  if (!out.IsOpen()) return Failure("cannot create a file in", nearName.parent_path().string(), errno);
  temp = pattern;
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = ::read(in.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure("cannot read", from, errno);
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out.Get(), buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return Failure("cannot write", temp, w < 0 ? errno : EIO);
      done += w;
    }
  }
  if (::fsync(out.Get()) != 0) return Failure("cannot flush", temp, errno);
  return {};
}

}  // namespace

std::string BadSaveCopies::Keep(const std::string& savePath, std::chrono::system_clock::time_point now,
                                std::string& copy) {
  const std::string base = savePath + std::string(Infix) + UtcStamp(now);
  std::string temp;
  std::string error = CopyToTemporary(savePath, fs::path(base), temp);
  // A link, unlike a rename, never takes the name of a copy made earlier in the same second.
  for (int number = 1; error.empty() && copy.empty(); ++number) {
    const std::string name = number == 1 ? base : base + "-" + std::to_string(number);
    if (::link(temp.c_str(), name.c_str()) == 0) {
      copy = name;
    } else if (errno != EEXIST || number == 999) {
      error = Failure("cannot name the copy", name, errno);
    }
  }
  if (!temp.empty()) ::unlink(temp.c_str());
  if (!error.empty()) return error;

  // The copy just made holds bytes found nowhere else: it stays whatever its
  // age says, and takes one of the Kept places.
  std::vector<CopyName> older = Copies(fs::path(savePath));
  std::erase_if(older, [&copy](const CopyName& c) { return c.path == copy; });
  std::error_code ec;
  for (std::size_t i = 0; i + Kept - 1 < older.size(); ++i) fs::remove(older[i].path, ec);
  return {};
}

int BadSaveCopies::RemoveStaleParts(const std::string& savePath) {
  const fs::path save(savePath);
  // Matches the names CopyToTemporary builds. Their leading dot also keeps them out of Copies, so
  // partial files are neither listed nor counted towards Kept.
  const std::string prefix = "." + save.filename().string() + std::string(Infix);
  fs::path dir = save.parent_path();
  if (dir.empty()) dir = ".";
  std::vector<fs::path> stale;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && name.find(".part-") != std::string::npos &&
        it->symlink_status(ec).type() == fs::file_type::regular) {
      stale.push_back(it->path());
    }
  }
  int removed = 0;
  for (const fs::path& file : stale) removed += fs::remove(file, ec) ? 1 : 0;
  return removed;
}

std::vector<std::string> BadSaveCopies::List(const std::string& savePath) {
  std::vector<std::string> paths;
  for (CopyName& copy : Copies(fs::path(savePath))) paths.push_back(std::move(copy.path));
  return paths;
}

}  // namespace Profile
