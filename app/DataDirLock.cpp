#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/platform/UniqueFd.h"

namespace App {
namespace {

// The process id the holder wrote, or "" when it has not written it yet
// (it takes the lock first) or the file holds something else.
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  std::string pid;
  for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) pid += text[i];
  return pid;
}

}  // namespace

bool DataDirLock::Acquire(const std::filesystem::path& dataDir, std::string& error, std::string& warning) {
  const std::filesystem::path dir = dataDir / "Data";
  const std::string file = (dir / FileName).string();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // No link is followed: the file only ever holds a number.
  std::string why;
  engine::UniqueFd lock = engine::OpenRegularFile(file, O_RDWR | O_CREAT | O_NOFOLLOW, 0644, why);
  // A lock needs no write access: a read-only lock file (or folder) still locks.
  if (!lock.IsOpen() && (errno == EACCES || errno == EROFS)) {
    lock = engine::OpenRegularFile(file, O_RDONLY | O_NOFOLLOW, 0, why);
  }
  // Where no lock file can be made no save can be written either, so the
  // game cannot undo another's progress: it plays on, and says why it is unlocked.
  if (!lock.IsOpen()) {
    warning = "playing without the data directory lock: cannot open " + file + ": " + why;
    return true;
  }
  int locked = 0;
  while ((locked = ::flock(lock.Get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0 && errno != EWOULDBLOCK) {
    warning = "playing without the data directory lock: " + std::string(std::strerror(errno));
    return true;
  }
  if (locked != 0) {
    const std::string holder = HolderOf(lock.Get());
    error = "another game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
            " is using the data directory " + dataDir.string() +
            "; only one game at a time can keep its progress there. Close it first, or give another --data-dir";
    return false;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  const bool noted = ::ftruncate(lock.Get(), 0) == 0 &&
                     ::pwrite(lock.Get(), pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  static_cast<void>(noted);  // the lock holds all the same; only another game's message is poorer
  file_ = std::move(lock);
  return true;
}

}  // namespace App
