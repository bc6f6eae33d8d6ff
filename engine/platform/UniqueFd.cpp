/*
 * Ties closing a descriptor to an object's lifetime, and uses that to open and rewrite regular
 * files only. The kind of file is checked on the open descriptor, so what was checked is what
 * WriteRegularFile then writes to.
 */
#include "engine/platform/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    // Release empties the source, leaving a single owner to close the descriptor.
    fd_ = other.Release();
  }
  return *this;
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

UniqueFd OpenRegularFile(const std::string& path, int flags, unsigned mode, std::string& why) {
  UniqueFd file(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(mode)));
  if (!file.IsOpen()) {
    // A FIFO without a reader refuses a writer with "no such device": say what it is.
    const int error = errno;
    struct stat info {};
    why = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) ? "not a regular file" : std::strerror(error);
    errno = error;
    return file;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    const int error = errno;
    why = std::strerror(error);
    file = UniqueFd();
    // Closing the file may change errno, so the saved value is put back last.
    errno = error;
    return file;
  }
  if (!S_ISREG(info.st_mode)) {
    why = "not a regular file";
    file = UniqueFd();
    errno = EINVAL;
  }
  return file;
}

bool WriteRegularFile(const std::string& path, std::string_view text, std::string& why) {
  const UniqueFd out = OpenRegularFile(path, O_WRONLY | O_CREAT, 0644, why);
  if (!out.IsOpen()) return false;
  // Emptied only once the open has confirmed a regular file.
  bool written = ::ftruncate(out.Get(), 0) == 0;
  for (std::size_t done = 0; written && done < text.size();) {
    // A write may take only part: of 10 bytes, if 4 go, the next pass offers the remaining 6.
    const ssize_t n = ::write(out.Get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  if (!written) why = std::strerror(errno);
  return written;
}

}  // namespace engine
