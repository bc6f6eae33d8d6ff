#pragma once
// Reading and writing a whole save file, shared by the profile and the save
// inspector so that both accept and produce exactly the same files.

#include <string>

#include "profile/BinaryRecordSerializer.h"
#include "profile/PlayerData.h"

namespace Profile {

class SaveFile {
 public:
  // Reads the file at `path` into `out`. Returns an empty string on success,
  // otherwise why it could not be opened, read or parsed.
  static std::string Load(const std::string& path, const BinaryRecordSerializer& serializer, PlayerData& out);

  // Replaces the file at `path` atomically (see AtomicFile). Returns an empty
  // string on success, otherwise what failed; the old file is then untouched.
  static std::string Store(const std::string& path, const BinaryRecordSerializer& serializer,
                           const PlayerData& data);
};

}  // namespace Profile
