/*
 * Looks models up by name in a map, reading a file only on the first request for a name. Failures
 * are stored as null beside the successes, so either kind of result is answered from the map until
 * the directory changes.
 */
#include "engine/asset/ModelLibrary.h"

#include <filesystem>

#include "engine/log/Log.h"

namespace engine {

void ModelLibrary::SetDirectory(std::string directory) {
  if (directory == directory_) return;
  directory_ = std::move(directory);
  // Models already handed out stay alive through their shared pointers; filesRead_ keeps its
  // count.
  models_.clear();
}

ModelRef ModelLibrary::Find(std::string_view name) {
  if (const auto it = models_.find(name); it != models_.end()) return it->second;
  // Names are plain file names: anything that could leave the folder is refused.
  const bool plain = !name.empty() && name.find('/') == std::string_view::npos &&
                     name.find('\\') == std::string_view::npos && name != "." && name != "..";
  ModelRef model;
  if (!plain) {
    Log::Error("ModelLibrary:: \"" + std::string(name) + "\" is not a model name; drawn as a plain shape");
  } else {
    // Counted before the read, so a failed read counts, while a refused name or a repeated lookup
    // does not.
    ++filesRead_;
    const std::string path = (std::filesystem::path(directory_) / (std::string(name) + ".glb")).string();
    ModelLoadResult result = LoadModelFile(path);
    for (const std::string& warning : result.warnings) Log::Warning("ModelLibrary:: " + warning);
    if (result.model) {
      model = std::move(result.model);
    } else {
      Log::Error("ModelLibrary:: " + result.error + "; drawn as a plain shape");
    }
  }
  models_.emplace(std::string(name), model);
  return model;
}

}  // namespace engine
