#include "app/render/ModelMeshes.h"

#include "engine/asset/ModelPose.h"

namespace App {
namespace {

constexpr int kFloatsPerVertex = 14;  // position 3, normal 3, joints 4, weights 4

GpuPrimitive Upload(const engine::ModelPrimitive& p, const glm::mat4& node, bool skinned) {
  std::vector<float> v;
  v.reserve(p.positions.size() * kFloatsPerVertex);
  for (std::size_t i = 0; i < p.positions.size(); ++i) {
    const glm::vec3& pos = p.positions[i];
    const glm::vec3& n = p.normals[i];
    v.insert(v.end(), {pos.x, pos.y, pos.z, n.x, n.y, n.z});
    if (skinned && i < p.joints.size()) {
      const glm::u16vec4 j = p.joints[i];
      const glm::vec4 w = p.weights[i];
      v.insert(v.end(), {float(j.x), float(j.y), float(j.z), float(j.w), w.x, w.y, w.z, w.w});
    } else {
      v.insert(v.end(), {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f});
    }
  }
  GpuPrimitive g;
  g.material = p.material;
  g.skinned = skinned;
  g.node = node;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(std::uint32_t)),
               p.indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  const auto at = [](int floats) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats) * sizeof(float)); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(6));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(10));
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(p.indices.size());
  return g;
}

}  // namespace

const GpuModel& ModelMeshes::For(const engine::ModelRef& model) {
  auto it = models_.find(model.get());
  if (it != models_.end()) return it->second;
  GpuModel gpu;
  gpu.model = model;
  engine::ModelPoseBuffer rest;
  engine::RestPose(*model, rest);
  std::vector<glm::mat4> nodes;
  engine::NodeMatrices(*model, rest, nodes);
  for (std::size_t i = 0; i < model->nodes.size(); ++i) {
    const engine::ModelNode& node = model->nodes[i];
    if (node.mesh < 0) continue;
    const bool skinned = node.skin >= 0;
    gpu.skinned = gpu.skinned || skinned;
    for (const engine::ModelPrimitive& p : model->meshes[static_cast<std::size_t>(node.mesh)].primitives)
      gpu.primitives.push_back(Upload(p, skinned ? glm::mat4(1.0f) : nodes[i], skinned && !p.joints.empty()));
  }
  return models_.emplace(model.get(), std::move(gpu)).first->second;
}

ModelMeshes::~ModelMeshes() {
  for (auto& [key, gpu] : models_)
    for (GpuPrimitive& p : gpu.primitives) {
      glDeleteVertexArrays(1, &p.vao);
      glDeleteBuffers(1, &p.vbo);
      glDeleteBuffers(1, &p.ebo);
    }
}

}  // namespace App
