#include "profile/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Profile {
namespace {

namespace fs = std::filesystem;

// Linux gives up on chains longer than this too (ELOOP).
constexpr int MaxLinkHops = 40;

std::string Describe(const char* step, const std::string& path, int error) {
  return std::string(step) + " " + path + ": " + std::strerror(error);
}

// Hidden, and named after the file it will become, so that a leftover can be
// recognised and removed by RemoveStaleTemporaries.
std::string TemporaryPrefix(const fs::path& target) { return "." + target.filename().string() + ".tmp-"; }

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

// Stop signals interrupt system calls (no SA_RESTART), so a flush may need asking twice.
bool Flush(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

int RemoveTemporariesNextTo(const fs::path& target) {
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only what mkstemp made: a regular file, never a link or a directory.
    if (name.starts_with(prefix) && it->symlink_status(ec).type() == fs::file_type::regular) {
      stale.push_back(it->path());
    }
  }
  int removed = 0;
  for (const fs::path& file : stale) {
    if (fs::remove(file, ec)) ++removed;
  }
  return removed;
}

}  // namespace

std::string AtomicFile::ResolveLinks(const std::string& path) {
  fs::path current(path);
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) break;
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) break;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current.string();
}

std::string AtomicFile::Replace(const std::string& path, std::span<const std::uint8_t> bytes) {
  Scratch scratch;
  return Replace(path, bytes, scratch);
}

std::string AtomicFile::Replace(const std::string& path, std::span<const std::uint8_t> bytes, Scratch& scratch) {
  // Renaming over a link would replace the link with a plain file; the
  // player linked the save somewhere on purpose. A path that is no link (the
  // usual case) is its own target, found without building a path object.
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    scratch.target = ResolveLinks(path);
  } else {
    scratch.target.assign(path);
  }
  const std::string& target = scratch.target;
  // Same directory as the target, so that the rename never crosses devices;
  // the names as the path's parent and file name would make them.
  const std::size_t slash = target.rfind('/');
  std::string& dir = scratch.dir;
  std::string& temp = scratch.temp;
  temp.clear();
  if (slash == std::string::npos) {
    dir.assign(".");
  } else {
    dir.assign(target, 0, slash == 0 ? 1 : slash);
    temp.append(target, 0, slash + 1);
  }
  temp.append(".").append(target, slash == std::string::npos ? 0 : slash + 1).append(".tmp-XXXXXX");

  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Describe("cannot create a temporary file in", dir, errno);

  auto fail = [&](const char* step, const std::string& what, int error, bool open) {
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    return Describe(step, what, error);
  };

  if (!WriteAll(fd, bytes)) return fail("cannot write", temp, errno, true);
  if (!Flush(fd)) return fail("cannot flush", temp, errno, true);
  if (::close(fd) != 0) return fail("cannot close", temp, errno, false);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot replace", target, errno, false);

  // The rename itself is durable only once the directory entry is on disk.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    Flush(dirFd);
    ::close(dirFd);
  }
  return {};
}

int AtomicFile::RemoveStaleTemporaries(const std::string& path, bool besideLinkTarget) {
  int removed = RemoveTemporariesNextTo(fs::path(path));
  if (!besideLinkTarget) return removed;
  const std::string target = ResolveLinks(path);
  if (target != path) removed += RemoveTemporariesNextTo(fs::path(target));
  return removed;
}

}  // namespace Profile
