#include "app/DataDirectory.h"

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
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path, ec)) {
    error = "cannot use '" + path.string() + "' as the data directory: " +
            (ec ? ec.message() : std::string("it exists and is not a directory"));
    return std::nullopt;
  }
  return path;
}

}  // namespace App
