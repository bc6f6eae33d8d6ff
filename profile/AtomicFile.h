#pragma once
// Replaces a file so that a crash or a full disk at any moment leaves either
// the old file or the new one on disk, never a torn mix of the two.

#include <cstdint>
#include <span>
#include <string>

namespace Profile {

class AtomicFile {
 public:
  // Writes `bytes` to a temporary file next to the file `path` names, flushes
  // it to the device, renames it over that file and flushes the directory.
  // When `path` is a symbolic link the link stays and its target is replaced
  // (the temporary file then lives next to the target). Returns an empty
  // string on success, otherwise what failed; on failure the temporary file
  // is removed and whatever was at `path` is left as it was.
  static std::string Replace(const std::string& path, std::span<const std::uint8_t> bytes);

  // The names Replace works out for one write, kept between writes so that a
  // file replaced again and again allocates nothing once they have grown.
  struct Scratch {
    std::string target;  // where the write lands (the end of a chain of links)
    std::string dir;     // the folder that holds it, flushed after the rename
    std::string temp;    // the temporary file's name, mkstemp's template first
  };
  // Replace, with its names in `scratch`.
  static std::string Replace(const std::string& path, std::span<const std::uint8_t> bytes, Scratch& scratch);

  // The file a write to `path` lands in: `path` itself, or the end of its
  // chain of symbolic links (which need not exist yet).
  static std::string ResolveLinks(const std::string& path);

  // Removes the temporary files that Replace leaves when the process is killed
  // between creating and renaming one, next to `path` and (with
  // `besideLinkTarget`) next to its link target. Call at start, before this process writes `path`; another process
  // writing the same file at that moment would lose its write (and retry).
  // Returns how many were removed.
  static int RemoveStaleTemporaries(const std::string& path, bool besideLinkTarget = true);
};

}  // namespace Profile
