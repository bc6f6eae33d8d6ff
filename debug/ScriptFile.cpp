#include "debug/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace Debug {

bool ReadScriptFile(const std::string& path, const ScriptFileKind& kind, std::string& text, std::string& error) {
  const std::string noun = kind.noun;
  // A regular file never blocks an open; O_NONBLOCK keeps a FIFO from
  // waiting for a writer before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (kind.regularOnly ? O_NONBLOCK : 0));
  if (fd < 0) {
    error = path + ": cannot open the " + noun + ": " + std::strerror(errno);
    return false;
  }
  auto fail = [&](const std::string& what) {
    ::close(fd);
    error = path + ": " + what;
    return false;
  };
  const std::string tooLarge =
      "the " + noun + " is larger than " + std::to_string(kind.maxBytes / (1024 * 1024)) + " MiB";
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail("cannot examine the " + noun + ": " + std::strerror(errno));
  // A directory reads as nothing at all, which would pass for an empty file.
  if (S_ISDIR(info.st_mode)) return fail(std::string("is a directory, not ") + kind.whatItIsNot);
  if (kind.regularOnly && !S_ISREG(info.st_mode)) return fail(std::string("is not a regular file, so not ") + kind.whatItIsNot);
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > kind.maxBytes) return fail(tooLarge);
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) return fail("cannot read the " + noun + ": " + std::strerror(errno));
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kind.maxBytes) return fail(tooLarge);
  }
  ::close(fd);
  return true;
}

}  // namespace Debug
