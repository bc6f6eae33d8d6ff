#pragma once
// Reading and writing a whole save file, shared by the profile and the save
// inspector so that both accept and produce exactly the same files.

#include <cstddef>
#include <string>
#include <vector>

#include "profile/BinaryRecordSerializer.h"
#include "profile/PlayerData.h"

namespace Profile {

// What reading the save file found; the profile decides from it whether the
// file may be replaced later.
struct SaveFileRead {
  enum class Outcome {
    Loaded,        // the record was read (perhaps with `lostFields`)
    Missing,       // nothing at the path: a first run
    Inaccessible,  // something is there but cannot be opened or read (permission,
                   // I/O error, not a regular file): it must not be written over
    Damaged,       // read, but not a save file the game understands
  };
  Outcome outcome = Outcome::Missing;
  std::string error;                    // why, for Inaccessible and Damaged
  std::vector<std::string> lostFields;  // Loaded: fields that took their new-record value, and why
};

class SaveFile {
 public:
  // A save file is a few hundred bytes; anything this large is not one, and
  // reading no further keeps a link to an endless device from eating memory.
  static constexpr std::size_t MaxBytes = 64 * 1024;

  // Reads the file at `path` into `out`. Only a regular file is read (a FIFO
  // or a device is refused without waiting on it), and no more than MaxBytes.
  static SaveFileRead Read(const std::string& path, const BinaryRecordSerializer& serializer, PlayerData& out);

  // Read for callers that only want "loaded or why not": an empty string
  // when the record was read (fields that could not be read are appended to
  // `lostFields` when given), otherwise why it could not be opened, read or
  // parsed.
  static std::string Load(const std::string& path, const BinaryRecordSerializer& serializer, PlayerData& out,
                          std::vector<std::string>* lostFields = nullptr);

  // When `path` is a symbolic link: why writing through it must not happen,
  // or an empty string when it may. A link is followed only to a regular
  // file owned by this user that `read` (the result of Read on `path`) found
  // to be a save, or to nothing at all inside `dataDir`; anything else may be
  // someone's file that the link was planted to overwrite. Empty as well
  // when `path` is no link.
  static std::string LinkRefusal(const std::string& path, const std::string& dataDir, const SaveFileRead& read);

  // Replaces the file at `path` atomically (see AtomicFile). Returns an empty
  // string on success, otherwise what failed; the old file is then untouched.
  static std::string Store(const std::string& path, const BinaryRecordSerializer& serializer,
                           const PlayerData& data);
};

}  // namespace Profile
