#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
DenseRegistry<MeshRenderer>& Registry() {
  static DenseRegistry<MeshRenderer> registry;
  return registry;
}
}  // namespace

const MaterialRef& MeshRenderer::GetMaterial() const { return material_ ? material_ : DefaultMaterial(); }

glm::mat4 MeshRenderer::ModelMatrix() const {
  glm::mat4 m = sceneObject()->LocalToWorld();
  m = glm::translate(m, offset);
  return glm::scale(m, size);
}

const std::vector<MeshRenderer*>& MeshRenderer::Drawn() { return Registry().Items(); }

void MeshRenderer::OnEnable() { Registry().Add(this, slot_); }

void MeshRenderer::OnDisable() { Registry().Remove(slot_); }

}  // namespace engine
