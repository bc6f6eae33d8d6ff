#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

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

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataDirLock::Acquire(const std::filesystem::path& dataDir, std::string& error, std::string& warning) {
  const std::filesystem::path dir = dataDir / "Data";
  const std::filesystem::path file = dir / FileName;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // No link is followed and no FIFO waited on: the file only ever holds a number.
  constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
  // A lock needs no write access: a read-only lock file (or folder) still locks.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | flags);
  // Where no lock file can be made no save can be written either, so the
  // game cannot undo another's progress: it plays on, and says why it is unlocked.
  const std::string unlocked = "playing without the data directory lock: ";
  if (fd < 0) {
    warning = unlocked + "cannot open " + file.string() + ": " + std::strerror(errno);
    return true;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    warning = unlocked + file.string() + " is not a regular file";
    return true;
  }
  int locked = 0;
  while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    const int why = errno;
    const std::string holder = why == EWOULDBLOCK ? HolderOf(fd) : std::string();
    ::close(fd);
    if (why != EWOULDBLOCK) {
      warning = unlocked + std::strerror(why);
      return true;
    }
    error = "another game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
            " is using the data directory " + dataDir.string() +
            "; only one game at a time can keep its progress there. Close it first, or give another --data-dir";
    return false;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  const bool noted =
      ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  static_cast<void>(noted);  // the lock holds all the same; only another game's message is poorer
  fd_ = fd;
  return true;
}

}  // namespace App
