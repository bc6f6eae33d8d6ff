/*
 * Bakes a loaded model into a single interleaved vertex buffer and index buffer, and keeps the
 * result in a map keyed by the model's address. A lookup that hits the map returns at once. A miss
 * checks the sizes, computes the rest pose, walks the nodes and their primitives into CPU-side
 * vectors, then uploads these and records the attribute layout. It needs a current GL context from
 * the first lookup to the destructor, which deletes what was uploaded.
 */
#include "app/render/ModelMeshes.h"

#include <cmath>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/asset/ModelPose.h"
#include "engine/log/Log.h"

namespace App {
namespace {

// position 3, normal 3, joints 4, weights 4, colour 4, material 4 (tint, roughness, glow, 0)
constexpr int kFloatsPerVertex = 22;
// A vertex whose first joint weighs at least this follows that joint alone.
constexpr float kRigidWeight = 0.999f;
// The most one model's vertex or index buffer may take. The loader's limits
// keep every model it gives far below; this guards what the renderer itself
// would bake and upload.
constexpr std::size_t kMaxBufferBytes = std::size_t{64} << 20;

}  // namespace

const GpuModel& ModelMeshes::For(const engine::ModelRef& model) {
  auto it = models_.find(model.get());
  if (it != models_.end()) return it->second;
  GpuModel gpu;
  // Holding the reference keeps the asset alive, so its address cannot be reused by another model
  // while it serves as the key.
  gpu.model = model;
  const std::size_t vertices = model->DrawnVertices();
  const std::size_t indexCount = model->DrawnIndices();
  // Dividing the limit instead of multiplying the count avoids overflow. At 88 bytes a vertex, 64
  // MiB holds 762600 vertices, and 16777216 indices.
  if (vertices > kMaxBufferBytes / (kFloatsPerVertex * sizeof(float)) ||
      indexCount > kMaxBufferBytes / sizeof(std::uint32_t)) {
    engine::Log::Error("ModelMeshes:: " + model->name + ": " + std::to_string(vertices) + " vertices and " +
                       std::to_string(indexCount) + " indices are past the renderer's buffers; drawn as a plain shape");
    // The refusal is stored too, so later lookups return it without logging again.
    return models_.emplace(model.get(), std::move(gpu)).first->second;  // vao 0: refused
  }
  engine::ModelPoseBuffer rest;
  engine::RestPose(*model, rest);
  std::vector<glm::mat4> nodes;
  engine::NodeMatrices(*model, rest, nodes);
  std::vector<float> v;
  v.reserve(vertices * kFloatsPerVertex);
  std::vector<std::uint32_t> indices, glossy;
  bool blends = false;
  // The vertex shader takes every skinned vertex through the first skin's joints.
  std::size_t skinJoints = 0;
  for (const engine::ModelNode& node : model->nodes) {
    if (node.skin >= 0) {
      skinJoints = model->skins[static_cast<std::size_t>(node.skin)].joints.size();
      break;
    }
  }
  bool boxesHold = true;
  gpu.jointBoxes.assign(skinJoints, GpuModel::Box{});
  // Grows a joint's box by a vertex it really influences; a joint outside the skin invalidates all
  // the boxes, not just one.
  const auto moves = [&](std::uint16_t joint, float weight, const glm::vec3& pos) {
    if (weight <= 0.0f) return;
    if (joint >= gpu.jointBoxes.size()) {
      boxesHold = false;
      return;
    }
    GpuModel::Box& box = gpu.jointBoxes[joint];
    box.lo = glm::min(box.lo, pos);
    box.hi = glm::max(box.hi, pos);
  };
  for (std::size_t n = 0; n < model->nodes.size(); ++n) {
    const engine::ModelNode& node = model->nodes[n];
    if (node.mesh < 0) continue;
    const bool skinned = node.skin >= 0;
    if (skinned && gpu.skin == GpuModel::Skin::None) gpu.skin = GpuModel::Skin::Rigid;
    // Skinned vertices stay unplaced because the joint matrices place them; applying the node's
    // matrix here would move them twice.
    const glm::mat4 place = skinned ? glm::mat4(1.0f) : nodes[n];
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
    for (const engine::ModelPrimitive& p : model->meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      engine::ModelMaterial material;
      if (p.material >= 0) material = model->materials[static_cast<std::size_t>(p.material)];
      const float glow = material.name.rfind("glow", 0) == 0 ? 1.0f : 0.0f;
      // Taken before this primitive's vertices are appended: after 100 vertices, its index 2
      // becomes 102.
      const auto base = static_cast<std::uint32_t>(v.size() / kFloatsPerVertex);
      for (std::size_t i = 0; i < p.positions.size(); ++i) {
        const glm::vec3 pos(place * glm::vec4(p.positions[i], 1.0f));
        const glm::vec3 nor = glm::normalize(turn * p.normals[i]);
        v.insert(v.end(), {pos.x, pos.y, pos.z, nor.x, nor.y, nor.z});
        if (skinned && i < p.joints.size()) {
          const glm::u16vec4 j = p.joints[i];
          const glm::vec4 w = p.weights[i];
          // The same test the blending shader would make: below it a second joint counts.
          blends = blends || w.x < kRigidWeight;
          v.insert(v.end(), {float(j.x), float(j.y), float(j.z), float(j.w), w.x, w.y, w.z, w.w});
          for (int k = 0; k < 4; ++k) moves(j[k], w[k], pos);
        } else {
          // Full weight on joint 0 gives unskinned vertices the same layout as skinned ones.
          v.insert(v.end(), {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f});
          moves(0, 1.0f, pos);
        }
        const glm::vec4& c = material.baseColor;
        v.insert(v.end(), {c.r, c.g, c.b, c.a, material.tint ? 1.0f : 0.0f, material.roughness, glow, 0.0f});
      }
      // The comparison is strict: roughness 0.49 goes to the glossy list, 0.5 to the matte one.
      std::vector<std::uint32_t>& into = material.roughness < GpuModel::kGlossyBelow ? glossy : indices;
      for (std::uint32_t index : p.indices) into.push_back(base + index);
    }
  }
  // One vertex weighted 0.6 and 0.4 is enough to make the whole model Blended.
  if (blends) gpu.skin = GpuModel::Skin::Blended;
  if (!boxesHold || !gpu.skinned()) gpu.jointBoxes.clear();
  // Read before the glossy indices are appended: 300 matte and 60 glossy give 300 here and an
  // indexCount of 360.
  gpu.glossyFirst = static_cast<GLsizei>(indices.size());
  indices.insert(indices.end(), glossy.begin(), glossy.end());
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.ebo);
  // The vertex array records this binding, so it must be made while the array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  const auto at = [](int floats) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats) * sizeof(float));
  };
  // These must follow the order of the inserts above and add up to kFloatsPerVertex; the offsets
  // become 0, 3, 6, 10, 14 and 18.
  const int sizes[] = {3, 3, 4, 4, 4, 4};
  int offset = 0;
  for (GLuint a = 0; a < 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, at(offset));
    offset += sizes[a];
  }
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  gpu.vertexCount = static_cast<GLsizei>(v.size() / kFloatsPerVertex);
  return models_.emplace(model.get(), std::move(gpu)).first->second;
}

ModelMeshes::~ModelMeshes() {
  // Refused models need no special case, since GL ignores deletion of name 0.
  for (auto& [key, gpu] : models_) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
  }
}

}  // namespace App
