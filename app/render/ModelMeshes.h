#pragma once
// The GPU copies of the glTF models (engine::ModelAsset): every primitive of
// a model in one vertex array, so a model is one draw call however many
// materials it has. Per vertex: position, normal, four joint indices and
// weights, and its material baked in (base colour and alpha; tint, roughness,
// glow). Static meshes are placed by their node's rest matrix at upload;
// skinned ones are moved by the joint matrices in the vertex shader, by one
// joint per vertex when no vertex of the model blends several (Skin::Rigid).
// The smooth parts' triangles come after the matte ones, so that only they
// are drawn with the highlight.
// Uploaded on the first draw of a model and kept until the renderer goes. A
// model past the renderer's buffer limits is refused once, with an error.

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/asset/ModelAsset.h"

namespace App {

struct GpuModel {
  enum class Skin { None, Rigid, Blended };
  static constexpr float kGlossyBelow = 0.5f;  // a material this smooth or smoother shines
  engine::ModelRef model;  // kept alive while its buffers are
  GLuint vao = 0, vbo = 0, ebo = 0;  // vao 0: the model is too large to draw; its renderer draws its shape
  GLsizei indexCount = 0;
  GLsizei glossyFirst = 0;  // the first index of the smooth parts; indexCount when none
  GLsizei vertexCount = 0;
  Skin skin = Skin::None;
  bool skinned() const { return skin != Skin::None; }
  // Skinned: per joint, the rest-pose box round the vertices it moves (lo
  // above hi: none), so a posed model's extent is the joints' boxes carried
  // by their matrices. Empty when a vertex names a joint its skin lacks.
  struct Box {
    glm::vec3 lo{INFINITY}, hi{-INFINITY};
  };
  std::vector<Box> jointBoxes;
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
