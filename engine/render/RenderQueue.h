#pragma once
// Render queues: a number on a material that orders drawing within a pass.
// The front end draws the opaque pass and then the blended (translucent)
// pass; within each, a lower queue is drawn wholly before a higher one, and
// inside one queue the pass keeps its own order (opaque near to far, to
// spare the rasterizer hidden pixels; blended far to near, so what is in
// front blends over what is behind). A queue does not move a renderer from
// one pass to the other: that is the renderer's `translucent` flag.

#include <cstdint>

namespace engine {

// The usual named queues.
enum class RenderQueue : std::int32_t {
  Background = 1000,
  Geometry = 2000,  // every material's queue unless set
  AlphaTest = 2450,
  GeometryLast = 2500,
  Transparent = 3000,
  Overlay = 4000,
};

// Whether an item of queue `queueA` at `depthA` (distance from the eye) is
// drawn before one of `queueB` at `depthB` in the same pass; `farFirst` for
// the blended pass. A strict weak order, for sorting.
constexpr bool DrawnBefore(std::int32_t queueA, float depthA, std::int32_t queueB, float depthB, bool farFirst) {
  if (queueA != queueB) return queueA < queueB;
  return farFirst ? depthA > depthB : depthA < depthB;
}

}  // namespace engine
