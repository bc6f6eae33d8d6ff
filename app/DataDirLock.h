#pragma once
// One game at a time on a data directory. Two games on the same save would
// each write their own record over the other's (the idle one every minute),
// so the second one is turned away before it loads anything. The lock is
// the kernel's (flock on "Data/PlayerData.dat.lock"): it goes with the
// process that held it, so a game that was killed never blocks the next.

#include <filesystem>
#include <string>

#include "engine/platform/UniqueFd.h"

namespace App {

class DataDirLock {
 public:
  static constexpr const char* FileName = "PlayerData.dat.lock";

  DataDirLock() = default;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Takes the lock for `dataDir` for the life of this object and writes this
  // process's id into the lock file, for the message another game gives.
  // False with a message in `error` when another game holds it (naming its
  // process). True with a message in `warning` when no lock can be had for
  // another reason (a read-only data directory: no save can be written
  // there either, so the game may play on).
  bool Acquire(const std::filesystem::path& dataDir, std::string& error, std::string& warning);

 private:
  engine::UniqueFd file_;  // the locked file, open until this object goes (which lets the lock go)
};

}  // namespace App
