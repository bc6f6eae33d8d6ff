#pragma once
// Where the save file lives: the --data-dir the player gave, or the per-user
// default ~/.local/share/SpaStudio/spa/ (the runtime's XDG default: an empty
// or relative XDG_DATA_HOME is ignored, an empty or relative HOME refused).
// The directory is created here so the first save cannot fail for a missing
// parent.

#include <filesystem>
#include <optional>
#include <string>

namespace App {

class DataDirectory {
 public:
  // Resolves and creates the directory. On failure returns nothing and puts
  // a message naming the path and the reason into `error`.
  static std::optional<std::filesystem::path> Prepare(const std::optional<std::string>& requested,
                                                      std::string& error);
};

}  // namespace App
