#pragma once
// What one frame asked of the GPU: draw calls, triangles and the vertices
// the vertex shader ran on (a mesh's vertex count per draw). On the software
// rasterizer these, not the pixel count, set most of the frame's cost, so
// --frame-stats prints them beside the frame time.

#include <cstdint>

namespace App {

struct DrawCounts {
  std::int64_t draws = 0;
  std::int64_t triangles = 0;
  std::int64_t vertices = 0;

  void Add(std::int64_t indexCount, std::int64_t vertexCount) {
    ++draws;
    triangles += indexCount / 3;
    vertices += vertexCount;
  }
};

}  // namespace App
