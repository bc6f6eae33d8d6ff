/*
 * Reads and writes the save file and sorts what can go wrong by what the caller may do next. Read
 * opens the file, checks its kind, takes in a bounded number of bytes and hands them to the
 * serializer, reporting an outcome along with the error text. LinkRefusal needs that outcome, so
 * it is called after Read, and decides whether a link at the save path may be followed for
 * writing. Load reduces Read to a single message, and Store passes the serialised bytes to
 * AtomicFile.
 */
#include "profile/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/UniqueFd.h"
#include "profile/AtomicFile.h"

namespace Profile {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

SaveFileRead SaveFile::Read(const std::string& path, const BinaryRecordSerializer& serializer, PlayerData& out) {
  using Outcome = SaveFileRead::Outcome;
  // Returned untouched when the path does not exist; the other exits set the outcome themselves.
  SaveFileRead result;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer
  // that may never come; the type check below then refuses it.
  engine::UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file.IsOpen()) {
    if (errno == ENOENT) return result;  // also a link to nothing: nothing to read, nothing to keep
    result.outcome = Outcome::Inaccessible;
    result.error = "cannot open " + path + ": " + std::strerror(errno);
    return result;
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file examined is the one read below even
  // if the path is replaced in between.
  if (::fstat(file.Get(), &info) != 0) {
    result.outcome = Outcome::Inaccessible;
    result.error = "cannot examine " + path + ": " + std::strerror(errno);
    return result;
  }
  // A directory can be opened read-only without an error, so the open above does not rule it out.
  if (!S_ISREG(info.st_mode)) {
    result.outcome = Outcome::Inaccessible;
    result.error = path + " is " + KindOf(info.st_mode) + ", not a save file";
    return result;
  }

  // One byte more than allowed tells an oversized file from one of exactly MaxBytes.
  std::vector<std::uint8_t> bytes(MaxBytes + 1);
  std::size_t size = 0;
  // A read may deliver fewer bytes than asked for, so it repeats until end of file (0) or a full
  // buffer; one interrupted by a signal is simply tried again.
  while (size < bytes.size()) {
    const ssize_t n = ::read(file.Get(), bytes.data() + size, bytes.size() - size);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.outcome = Outcome::Inaccessible;
      result.error = "cannot read " + path + ": " + std::strerror(errno);
      return result;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size > MaxBytes) {
    result.outcome = Outcome::Damaged;
    result.error = path + " is larger than " + std::to_string(MaxBytes / 1024) + " KiB, too large for a save file";
    return result;
  }
  bytes.resize(size);
  const std::string error = serializer.Deserialize(bytes, out, result.lostFields);
  if (!error.empty()) {
    result.outcome = Outcome::Damaged;
    result.error = error;
    // Fields lost before the failure mean nothing once the whole record is rejected; the error
    // alone describes it.
    result.lostFields.clear();
    return result;
  }
  result.outcome = Outcome::Loaded;
  return result;
}

// Appends to `lostFields` without clearing what the caller already has there; with null the losses
// are dropped. A missing file counts as a failure here, its message built from ENOENT because Read
// gives none for it.
std::string SaveFile::Load(const std::string& path, const BinaryRecordSerializer& serializer, PlayerData& out,
                           std::vector<std::string>* lostFields) {
  SaveFileRead read = Read(path, serializer, out);
  switch (read.outcome) {
    case SaveFileRead::Outcome::Loaded:
      if (lostFields != nullptr) {
        lostFields->insert(lostFields->end(), read.lostFields.begin(), read.lostFields.end());
      }
      return {};
    case SaveFileRead::Outcome::Missing: return "cannot open " + path + ": " + std::strerror(ENOENT);
    case SaveFileRead::Outcome::Inaccessible:
    case SaveFileRead::Outcome::Damaged: return read.error;
  }
  return read.error;
}

std::string SaveFile::LinkRefusal(const std::string& path, const std::string& dataDir, const SaveFileRead& read) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Only the last component of the path is examined: a plain file, or nothing at all, gives an
  // empty string, meaning no objection.
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return {};
  const std::string target = AtomicFile::ResolveLinks(path);
  const std::string refusal = path + " is a link to " + target;
  switch (read.outcome) {
    case SaveFileRead::Outcome::Inaccessible: return refusal + ", which cannot be read";
    case SaveFileRead::Outcome::Damaged: return refusal + ", which is not a save file";
    case SaveFileRead::Outcome::Missing: {
      // Nothing there yet: only a place of the game's own may be created.
      const fs::path dir = fs::weakly_canonical(dataDir, ec);
      const fs::path where = fs::weakly_canonical(fs::path(target).parent_path(), ec);
      if (ec) return refusal + ", which cannot be examined (" + ec.message() + ")";
      // Compares whole path components, so the directory must be a true ancestor of the target's
      // parent or equal to it. With /home/u/app, a target in /home/u/app/Data passes, but one in
      // /home/u/app2 is refused, though as plain text it begins the same way.
      const auto [dirEnd, whereAt] = std::mismatch(dir.begin(), dir.end(), where.begin(), where.end());
      if (dirEnd != dir.end()) return refusal + ", outside the data directory " + dataDir;
      return {};
    }
    case SaveFileRead::Outcome::Loaded: {
      struct stat info {};
      // The links were resolved above, so lstat should meet the file itself; a link found here now
      // is not a regular file and is refused by the next check.
      if (::lstat(target.c_str(), &info) != 0) return refusal + ", which cannot be examined: " + std::strerror(errno);
      if (!S_ISREG(info.st_mode)) return refusal + ", which is not a regular file";
      // A readable save owned by another user is still refused: being able to read it does not
      // make it this game's to replace.
      if (info.st_uid != ::geteuid()) {
        return refusal + ", which belongs to user " + std::to_string(info.st_uid) + ", not to this one";
      }
      return {};
    }
  }
  return refusal;
}

std::string SaveFile::Store(const std::string& path, const BinaryRecordSerializer& serializer,
                            const PlayerData& data) {
  return AtomicFile::Replace(path, serializer.Serialize(data));
}

}  // namespace Profile
