#pragma once
// The look of a mesh: authored once and shared by every renderer that wears
// it, so it is handed around as a pointer to const. Swapping a look is
// swapping the pointer (MeshRenderer::SetMaterial), never editing a shared
// one; a renderer that needs a look of its own to edit asks for its
// instance (MeshRenderer::MaterialInstance).

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/RenderQueue.h"

namespace engine {

struct Material {
  std::string name;                  // for logs and tests
  glm::vec4 baseColor{1.0f};         // linear RGBA
  float emissive = 0.0f;             // 0: lit normally; 1: the base colour at full brightness
  bool outline = false;              // drawn with a highlight outline (selected looks)
  // Laid over the colour in world space, for floors: 0 plain, 1 square
  // tiles with grout, 2 wooden planks.
  std::uint8_t pattern = 0;
  // Orders drawing within the renderer's pass (RenderQueue.h); lower first.
  std::int32_t renderQueue = static_cast<std::int32_t>(RenderQueue::Geometry);
};

using MaterialRef = std::shared_ptr<const Material>;

// A plain light grey look, used wherever a renderer has no material.
const MaterialRef& DefaultMaterial();

}  // namespace engine
