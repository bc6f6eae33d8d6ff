#include "profile/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace Profile {
namespace {

std::string Describe(const char* step, const std::string& path, int error) {
  return std::string(step) + " " + path + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string AtomicFile::Replace(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path target(path);
  std::string dir = target.parent_path().string();
  if (dir.empty()) dir = ".";
  // Same directory as the target, so that the rename never crosses devices.
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');

  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Describe("cannot create a temporary file in", dir, errno);
  temp = name.data();

  auto fail = [&](const char* step, const std::string& what, int error, bool open) {
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    return Describe(step, what, error);
  };

  if (!WriteAll(fd, bytes)) return fail("cannot write", temp, errno, true);
  if (::fsync(fd) != 0) return fail("cannot flush", temp, errno, true);
  if (::close(fd) != 0) return fail("cannot close", temp, errno, false);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace", path, errno, false);

  // The rename itself is durable only once the directory entry is on disk.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

}  // namespace Profile
