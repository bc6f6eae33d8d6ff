#pragma once
// Setters over whole lists of materials and renderers, applied at once (not
// batched like MaterialBlockLookup). They edit materials, so they take
// materials that may be edited: a renderer's own instance (Gather, or
// MeshRenderer::MaterialInstance) or a look made for the purpose, never a
// shared authored one (those are handed around as pointers to const).
//
// What our materials can carry: they hold named fields, not a table of
// shader properties, so only these ids mean something:
//   SetColor  ShaderProperty::BaseColor  the base colour
//   SetFloat  ShaderProperty::Emissive   the emissive strength
//   SetInt    ShaderProperty::Emissive   the same, from a whole number
//   SetInt    ShaderProperty::Outline    the highlight outline: 0 off, else on
//   SetInt    ShaderProperty::Pattern    the floor pattern: 0 plain, 1 tiles, 2 planks
// Any other id, or one of these set as another kind, has nowhere to go in
// our materials (and a pattern outside 0..2 is no look we draw): the call
// changes nothing and logs one warning. Empty entries of a list are skipped
// with one error per call.
//
// A render queue orders drawing within a renderer's pass (engine/render/
// RenderQueue.h). A mesh renderer has one material slot, so Gather yields
// one instance per mesh renderer; sprite renderers draw no material and are
// not taken.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

namespace Utility::RenderUtils {

class MaterialExtensions {
 public:
  MaterialExtensions() = delete;

  using Materials = std::vector<std::shared_ptr<engine::Material>>;
  using Renderers = std::vector<engine::MeshRenderer*>;

  // The property on every material of the list, in list order.
  static void SetInt(const Materials& materials, std::int32_t shaderConst, std::int32_t value);
  static void SetFloat(const Materials& materials, std::int32_t shaderConst, float value);
  static void SetColor(const Materials& materials, std::int32_t shaderConst, const glm::vec4& value);

  // Appends, renderer by renderer, each renderer's own material instance
  // (made on first use and worn from then on) to `materialInstanceBuffer`,
  // which is not cleared first.
  static void Gather(const Renderers& renderers, Materials& materialInstanceBuffer);

  // Every material's render queue.
  static void SetRenderQueue(const Materials& materials, std::int32_t renderQueue);
  static void SetRenderQueue(const Materials& materials, engine::RenderQueue renderQueue);
  // The render queue of each renderer's own material instance (made on first
  // use), so the look it shared with other renderers is left as it was.
  static void SetRenderQueue(const Renderers& renderers, std::int32_t renderQueue);
};

}  // namespace Utility::RenderUtils
