#pragma once
// The models of one world, each read once from its file in the model folder
// and shared by every renderer that draws it. A world part:
// `engine::World::Current().Get<engine::ModelLibrary>()`.
//
// A model that cannot be read is reported once (an error naming the file) and
// answered with null from then on, so its renderers fall back to their shape.

#include <map>
#include <string>
#include <string_view>

#include "engine/asset/ModelAsset.h"

namespace engine {

class ModelLibrary {
 public:
  // The folder `Find` reads `NAME.glb` from. Changing it forgets what was read.
  void SetDirectory(std::string directory);
  const std::string& Directory() const { return directory_; }

  // The model `name` (without its extension), or null if it cannot be read.
  ModelRef Find(std::string_view name);

  // How many files were read (successfully or not): for checks that models are shared.
  int FilesRead() const { return filesRead_; }

 private:
  std::string directory_;
  std::map<std::string, ModelRef, std::less<>> models_;  // null entries: reported failures
  int filesRead_ = 0;
};

}  // namespace engine
