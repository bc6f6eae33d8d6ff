/*
 * Generates the unit shapes as vertex and index lists on the CPU, uploads them and hands out the
 * GL meshes by shape. The generators append vertices first and then pass their indices to
 * Triangle, which settles the winding from the normals, so they need not care about corner order.
 * Round shapes come from turning a profile about the y axis, with flat discs added for the
 * cylinder's ends. The four fixed meshes exist only once Create has run, while capsules are made
 * on request and cached until destruction.
 */
#include "app/render/ShapeMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace App {
namespace {

constexpr float kPi = 3.14159265358979f;

// Clockwise seen from outside: with the outward normal n, (b - a) x (c - a)
// must point along n in the formula's sense (which a left-handed viewer sees
// as clockwise).
void Triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const auto p = [&](std::uint32_t i) {
    return glm::vec3(m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]);
  };
  // The three vertices must already be in the mesh. Their summed normals stand for the outward
  // direction; the length does not matter, as only the sign of the dot product is used.
  const auto n = glm::vec3(m.vertices[a * 6 + 3], m.vertices[a * 6 + 4], m.vertices[a * 6 + 5]) +
                 glm::vec3(m.vertices[b * 6 + 3], m.vertices[b * 6 + 4], m.vertices[b * 6 + 5]) +
                 glm::vec3(m.vertices[c * 6 + 3], m.vertices[c * 6 + 4], m.vertices[c * 6 + 5]);
  // For the plane's corners 0, 1, 2 the edges are (1, 0, 0) and (1, 0, 1), whose cross product is
  // (0, -1, 0). Against the upward normals that is negative, so the triangle is stored as 0, 2, 1.
  if (glm::dot(glm::cross(p(b) - p(a), p(c) - p(a)), n) >= 0.0f) {
    m.indices.insert(m.indices.end(), {a, b, c});
  } else {
    m.indices.insert(m.indices.end(), {a, c, b});
  }
}

// A surface of revolution about y from a profile of (radius, y, normal r, normal y).
void Revolve(MeshData& m, const std::vector<glm::vec4>& profile, int segments) {
  // A vertex is six floats, so this is the index of the first one added here; offsetting by it
  // lets several parts share one mesh.
  const auto base = static_cast<std::uint32_t>(m.vertices.size() / 6);
  for (const glm::vec4& p : profile) {
    // The last step repeats the first direction, so a row holds segments + 1 vertices and the
    // quads below need no wrap-around at the seam.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a);
      const float si = std::sin(a);
      m.Add(p.x * c, p.y, p.x * si, p.z * c, p.w, p.z * si);
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t i0 = base + r * row + s;
      const std::uint32_t i1 = i0 + 1;
      const std::uint32_t i2 = i0 + row;
      const std::uint32_t i3 = i2 + 1;
      // A row of radius 0 is a pole where all its points coincide. The triangle with an edge on
      // that row would have no area, so only the quad's other one is kept.
      if (profile[r].x > 0.0f || profile[r + 1].x > 0.0f) {
        if (profile[r].x > 0.0f) Triangle(m, i0, i1, i2);
        if (profile[r + 1].x > 0.0f) Triangle(m, i1, i3, i2);
      }
    }
  }
}

// A fan of radius 0.5 round a centre vertex. It has rim vertices of its own, because the
// cylinder's side has different normals at the same places.
void Disc(MeshData& m, float y, float ny, int segments) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size() / 6);
  m.Add(0.0f, y, 0.0f, 0.0f, ny, 0.0f);
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.Add(0.5f * std::cos(a), y, 0.5f * std::sin(a), 0.0f, ny, 0.0f);
  }
  for (int s = 0; s < segments; ++s) {
    Triangle(m, centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s));
  }
}

}  // namespace

void MeshData::Add(float px, float py, float pz, float nx, float ny, float nz) {
  vertices.insert(vertices.end(), {px, py, pz, nx, ny, nz});
}

MeshData ShapeMeshes::Box() {
  MeshData m;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Each face gets its own four vertices, 24 in all, since a corner shared by three faces would
  // need three normals.
  for (const glm::vec3& n : normals) {
    // Two axes spanning the face.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const auto base = static_cast<std::uint32_t>(m.vertices.size() / 6);
    for (int i = 0; i < 4; ++i) {
      // The corners go round the face as (-, -), (+, -), (+, +), (-, +) along u and v, so the
      // diagonal from 0 to 2 splits it into the two triangles below.
      const float su = (i == 1 || i == 2) ? 0.5f : -0.5f;
      const float sv = (i >= 2) ? 0.5f : -0.5f;
      const glm::vec3 p = n * 0.5f + u * su + v * sv;
      m.Add(p.x, p.y, p.z, n.x, n.y, n.z);
    }
    Triangle(m, base, base + 1, base + 2);
    Triangle(m, base, base + 2, base + 3);
  }
  return m;
}

MeshData ShapeMeshes::Cylinder(int segments) {
  MeshData m;
  Revolve(m, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}}, segments);
  Disc(m, 0.5f, 1.0f, segments);
  Disc(m, -0.5f, -1.0f, segments);
  return m;
}

// With caps of half the height each, no straight part is left, which makes a ball of diameter 1.
// The rings are counted per cap.
MeshData ShapeMeshes::Sphere(int segments, int rings) { return Capsule(0.5f, segments, rings); }

MeshData ShapeMeshes::Capsule(float capRadiusY, int segments, int rings) {
  // Radius 0.5 across; caps of `capRadiusY` (in height units) inside the unit height.
  const float cap = std::clamp(capRadiusY, 0.01f, 0.5f);
  // Half the length of the straight part: a cap of 0.2 gives 0.3, so the caps fill -0.5 to -0.3
  // and 0.3 to 0.5.
  const float half = 0.5f - cap;
  std::vector<glm::vec4> profile;
  for (int r = 0; r <= rings; ++r) {  // bottom cap, from the pole up
    const float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
    profile.emplace_back(0.5f * std::cos(a), -half + cap * std::sin(a), std::cos(a), std::sin(a));
  }
  // Starts with a second ring at full radius; the band between it and the bottom cap's last ring
  // is the straight side, which has no height for a sphere.
  for (int r = 0; r <= rings; ++r) {  // top cap, to the pole
    const float a = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
    profile.emplace_back(0.5f * std::cos(a), half + cap * std::sin(a), std::cos(a), std::sin(a));
  }
  MeshData m;
  Revolve(m, profile, segments);
  return m;
}

MeshData ShapeMeshes::Plane() {
  MeshData m;
  m.Add(-0.5f, 0.0f, -0.5f, 0, 1, 0);
  m.Add(0.5f, 0.0f, -0.5f, 0, 1, 0);
  m.Add(0.5f, 0.0f, 0.5f, 0, 1, 0);
  m.Add(-0.5f, 0.0f, 0.5f, 0, 1, 0);
  Triangle(m, 0, 1, 2);
  Triangle(m, 0, 2, 3);
  return m;
}

GpuMesh ShapeMeshes::Upload(const MeshData& data) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ebo);
  // The vertex array records this binding, so it must be made while g.vao is bound and must not be
  // undone before the vertex array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  // Normals start 12 bytes into each 24 byte vertex. Locations 0 and 1 must agree with aPosition
  // and aNormal in the shaders.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(data.indices.size());
  g.vertexCount = static_cast<GLsizei>(data.vertices.size() / 6);
  return g;
}

void ShapeMeshes::Create() {
  box_ = Upload(Box());
  cylinder_ = Upload(Cylinder(28));
  sphere_ = Upload(Sphere(24, 8));
  plane_ = Upload(Plane());
}

const GpuMesh& ShapeMeshes::For(engine::MeshShape shape, const glm::vec3& size) {
  switch (shape) {
    case engine::MeshShape::Box: return box_;
    case engine::MeshShape::Cylinder: return cylinder_;
    case engine::MeshShape::Sphere: return sphere_;
    case engine::MeshShape::Plane: return plane_;
    case engine::MeshShape::Capsule: break;
  }
  // The caps stay round: their height share is the width over the height.
  const float width = std::max(0.001f, std::max(std::abs(size.x), std::abs(size.z)));
  const float height = std::max(0.001f, std::abs(size.y));
  // A size of (1, 2, 1) gives 0.5 * 1 / 2 = 0.25 and so key 25; anything at least as wide as tall
  // gives 50. Keys stay within 1 to 50, which bounds the cache however many sizes are asked for.
  const int key = static_cast<int>(std::lround(std::clamp(0.5f * width / height, 0.01f, 0.5f) * 100.0f));
  auto it = capsules_.find(key);
  if (it == capsules_.end()) {
    // Built from the rounded key, not the exact ratio, so the mesh does not depend on which size
    // came first. Map insertion leaves other elements in place, so references returned earlier
    // stay valid.
    it = capsules_.emplace(key, Upload(Capsule(static_cast<float>(key) / 100.0f, 24, 6))).first;
  }
  return it->second;
}

ShapeMeshes::~ShapeMeshes() {
  auto release = [](GpuMesh& g) {
    // Still 0 when Create never ran, so there is nothing to delete.
    if (g.vao == 0) return;
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
  };
  release(box_);
  release(cylinder_);
  release(sphere_);
  release(plane_);
  for (auto& [key, mesh] : capsules_) release(mesh);
}

}  // namespace App
