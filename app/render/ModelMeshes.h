#pragma once
// The GPU copies of the glTF models (engine::ModelAsset): one vertex array
// per primitive, with position, normal, four joint indices and four weights
// per vertex, uploaded on the first draw of a model and kept until the
// renderer goes. Static meshes keep their node's rest matrix; skinned ones
// are moved by the joint matrices in the vertex shader.

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/asset/ModelAsset.h"

namespace App {

struct GpuPrimitive {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  int material = -1;
  bool skinned = false;
  glm::mat4 node{1.0f};  // the mesh node's model-space rest matrix (static meshes)
};

struct GpuModel {
  engine::ModelRef model;  // kept alive while its buffers are
  std::vector<GpuPrimitive> primitives;
  bool skinned = false;
};

class ModelMeshes {
 public:
  ModelMeshes() = default;
  ModelMeshes(const ModelMeshes&) = delete;
  ModelMeshes& operator=(const ModelMeshes&) = delete;
  ~ModelMeshes();  // the context must still be current

  const GpuModel& For(const engine::ModelRef& model);

 private:
  std::unordered_map<const engine::ModelAsset*, GpuModel> models_;
};

}  // namespace App
