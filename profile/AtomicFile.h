#pragma once
// Replaces a file so that a crash or a full disk at any moment leaves either
// the old file or the new one on disk, never a torn mix of the two.

#include <cstdint>
#include <span>
#include <string>

namespace Profile {

class AtomicFile {
 public:
  // Writes `bytes` to a temporary file next to `path`, flushes it to the
  // device, renames it over `path` and flushes the directory. Returns an empty
  // string on success, otherwise what failed; on failure the temporary file is
  // removed and whatever was at `path` is left as it was.
  static std::string Replace(const std::string& path, std::span<const std::uint8_t> bytes);
};

}  // namespace Profile
