/*
 * Settles on one directory, the requested path or SDL's per-user one, then creates it and checks
 * that it really is a directory before handing it back.
 */
#include "app/DataDirectory.h"

#include <SDL.h>

#include <system_error>

namespace App {
namespace {

std::optional<std::filesystem::path> DefaultPath(std::string& error) {
  // Needs no SDL_Init: it only reads the environment and makes the folder.
  char* pref = SDL_GetPrefPath("SpaStudio", "spa");
  if (pref == nullptr) {
    error = std::string("cannot find a per-user data directory: ") + SDL_GetError() +
            " (give one with --data-dir DIR)";
    return std::nullopt;
  }
  std::filesystem::path path(pref);
  // SDL allocated the string for the caller; the path has its own copy by now.
  SDL_free(pref);
  return path;
}

}  // namespace

std::optional<std::filesystem::path> DataDirectory::Prepare(
    const std::optional<std::string>& requested, std::string& error) {
  std::filesystem::path path;
  if (requested) {
    path = *requested;
  } else {
    auto fallback = DefaultPath(error);
    // DefaultPath has already filled `error`.
    if (!fallback) return std::nullopt;
    path = *fallback;
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // is_directory runs only when creation succeeded and may set `ec` itself, so the message below
  // uses `ec` when it is set and otherwise blames the file type.
  if (ec || !std::filesystem::is_directory(path, ec)) {
    error = "cannot use '" + path.string() + "' as the data directory: " +
            (ec ? ec.message() : std::string("it exists and is not a directory"));
    return std::nullopt;
  }
  return path;
}

}  // namespace App
