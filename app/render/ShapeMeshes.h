#pragma once
// The unit shapes every mesh renderer is drawn with, generated once on the GL
// context: position and normal per vertex, triangles wound clockwise seen from
// outside (the left-handed habit; the renderer sets glFrontFace(GL_CW)).
// Capsules depend on their proportions (round caps under any stretch), so
// they are made per height-to-width ratio, on first use.

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace App {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ebo = 0;
  GLsizei indexCount = 0;
  GLsizei vertexCount = 0;
};

// CPU side of a mesh: interleaved position (xyz) and normal (xyz).
struct MeshData {
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
  void Add(float px, float py, float pz, float nx, float ny, float nz);
};

class ShapeMeshes {
 public:
  ShapeMeshes() = default;
  ShapeMeshes(const ShapeMeshes&) = delete;
  ShapeMeshes& operator=(const ShapeMeshes&) = delete;
  // Releases the GL objects; the context must still be current.
  ~ShapeMeshes();

  // Builds the fixed shapes; needs a current context. Call once.
  void Create();

  // The mesh for a renderer of this shape and world-independent local size
  // (the size only matters for capsules). Valid until destruction.
  const GpuMesh& For(engine::MeshShape shape, const glm::vec3& size);

  // Generators, unit shapes centred on the origin (see MeshRenderer.h).
  static MeshData Box();
  static MeshData Cylinder(int segments);
  static MeshData Sphere(int segments, int rings);
  // `capRadius` in unit-height units (0.5 makes a sphere-ended 1 x 1 pill).
  static MeshData Capsule(float capRadiusY, int segments, int rings);
  static MeshData Plane();

 private:
  static GpuMesh Upload(const MeshData& data);

  GpuMesh box_, cylinder_, sphere_, plane_;
  std::map<int, GpuMesh> capsules_;  // by ratio in hundredths
};

}  // namespace App
