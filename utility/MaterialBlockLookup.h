#pragma once
// Batches per-renderer shader property overrides: callers set a float or a
// colour for a renderer at any time, and once a frame every renderer changed
// since the last time gets its whole block at once (MeshRenderer draws the
// BaseColor and Emissive ids: engine/render/ShaderProperty.h).
//
// Each renderer keeps one block that gathers every property ever set through
// this class, so setting A in one frame and B in a later one draws both. The
// application runs in the dispatcher's frame phase (Init, once, at start-up),
// so what the update pass sets reaches the renderers in the same frame, and
// what later steps set (routines, the late phase) in the next.
//
// Renderers are tracked by their life, not their address: a destroyed
// renderer's block is dropped (nothing is applied to it and no error is
// raised), and a new renderer that happens to reuse its memory starts with
// no overrides. The blocks of renderers destroyed in a frame are dropped at
// the next application. Main thread only; state in the current world.

#include <cstddef>
#include <cstdint>
#include <ranges>

#include <glm/vec4.hpp>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace Utility::RenderUtils {

class MaterialBlockLookup {
 public:
  MaterialBlockLookup() = delete;

  // Starts the once-a-frame application in the current world; later calls
  // do nothing.
  static void Init();

  // Sets the property in the renderer's block (a later value for the same
  // property replaces the earlier one) and queues the renderer for the next
  // application. A destroyed renderer is skipped; a missing one is skipped
  // with an error logged.
  static void SetFloat(engine::Renderer* renderer, std::int32_t shaderConst, float value);
  static void SetColor(engine::Renderer* renderer, std::int32_t shaderConst, const glm::vec4& color);

  // The same for each renderer of a list, in list order.
  template <std::ranges::input_range Renderers>
  static void SetFloat(const Renderers& renderers, std::int32_t shaderConst, float value) {
    for (auto* renderer : renderers) SetFloat(static_cast<engine::Renderer*>(renderer), shaderConst, value);
  }
  template <std::ranges::input_range Renderers>
  static void SetColor(const Renderers& renderers, std::int32_t shaderConst, const glm::vec4& color) {
    for (auto* renderer : renderers) SetColor(static_cast<engine::Renderer*>(renderer), shaderConst, color);
  }

  // Gives each renderer of the list `block` at once, bypassing the batching
  // (the tracked blocks do not learn of it: a later Set pushes the tracked
  // block over it). Missing and destroyed renderers are skipped.
  template <std::ranges::input_range Renderers>
  static void SetPropBlock(const Renderers& renderers, const engine::MaterialPropertyBlock& block) {
    for (auto* renderer : renderers) SetPropBlockNow(static_cast<engine::Renderer*>(renderer), block);
  }

  // The block gathered for `renderer`, or null when it has none (never set,
  // or destroyed and dropped).
  static const engine::MaterialPropertyBlock* BlockOf(const engine::Renderer* renderer);
  // Renderers with a gathered block, and those waiting for the next application.
  static std::size_t TrackedCount();
  static std::size_t QueuedCount();

 private:
  static void SetPropBlockNow(engine::Renderer* renderer, const engine::MaterialPropertyBlock& block);
};

}  // namespace Utility::RenderUtils
