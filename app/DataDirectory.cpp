/*
 * Picks the game's data directory and makes sure it exists before its path is returned. A
 * requested path is taken as given, otherwise the engine supplies a per-user default; each has its
 * own way of being created, then both pass the same check. A failure puts a message in the
 * caller's string and returns nothing.
 */
#include "app/DataDirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/Application.h"

namespace App {
namespace {

std::optional<std::filesystem::path> DefaultPath(std::string& error) {
  std::string why;
  const auto dir = engine::Application::DefaultDataDirectory(why);
  if (!dir) {
    error = "cannot find a per-user data directory: " + why + " (give one with --data-dir DIR)";
    return std::nullopt;
  }
  return std::filesystem::path(*dir);
}

// The per-user folders it makes are the user's alone (0700), as the
// platform's preference path makes them; folders already there keep theirs.
void CreatePrivately(const std::filesystem::path& path, std::error_code& ec) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : path) {
    // Grows the path one component at a time: for /home/u/.local it checks /, /home, /home/u and
    // /home/u/.local, making just the absent ones.
    made /= part;
    const bool there = std::filesystem::exists(made, ec);
    if (ec) return;
    if (there) continue;
    // EEXIST passes because another process may create the folder after the check above.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      ec.assign(errno, std::generic_category());
      return;
    }
  }
}

}  // namespace

std::optional<std::filesystem::path> DataDirectory::Prepare(
    const std::optional<std::string>& requested, std::string& error) {
  std::filesystem::path path;
  if (requested) {
    path = *requested;
  } else {
    auto fallback = DefaultPath(error);
    if (!fallback) return std::nullopt;
    path = *fallback;
  }
  std::error_code ec;
  if (requested) {
    std::filesystem::create_directories(path, ec);
  } else {
    CreatePrivately(path, ec);
  }
  // ec is tested first because is_directory overwrites it.
  if (ec || !std::filesystem::is_directory(path, ec)) {
    error = "cannot use '" + path.string() + "' as the data directory: " +
            (ec ? ec.message() : std::string("it exists and is not a directory"));
    return std::nullopt;
  }
  return path;
}

}  // namespace App
