/*
 * Builds the shared fallback look on first use and returns the same object afterwards.
 */
#include "engine/render/Material.h"

namespace engine {

const MaterialRef& DefaultMaterial() {
  static const MaterialRef material =
      std::make_shared<const Material>(Material{"(default)", glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), 0.0f, false});
  return material;
}

}  // namespace engine
