/*
 * Works out what a mesh renderer is drawn with, putting property overrides before the material's
 * values, and lists the renderer for drawing between OnEnable and OnDisable.
 */
#include "engine/render/MeshRenderer.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

namespace {
// Any order: the front end orders what needs one itself (translucent shapes, far to near).
using Registry = ComponentRegistry<MeshRenderer>;
}  // namespace

const MaterialRef& MeshRenderer::GetMaterial() const { return material_ ? material_ : DefaultMaterial(); }

const std::shared_ptr<Material>& MeshRenderer::MaterialInstance() {
  // Null is tested apart because two null pointers compare equal; the second test catches a look
  // swapped in since the copy was made.
  if (instance_ == nullptr || material_ != instance_) {
    const MaterialRef& worn = GetMaterial();
    instance_ = std::make_shared<Material>(*worn);
    // Copying a look that is already an instance, as a clone does, adds the suffix again.
    instance_->name = worn->name + " (Instance)";
    material_ = instance_;
  }
  return instance_;
}

glm::vec4 MeshRenderer::DrawnColor() const {
  // An override set as a float yields no colour here, so the material's shows.
  return GetPropertyBlock().GetColor(ShaderProperty::BaseColor).value_or(GetMaterial()->baseColor);
}

float MeshRenderer::DrawnEmissive() const {
  return GetPropertyBlock().GetFloat(ShaderProperty::Emissive).value_or(GetMaterial()->emissive);
}

glm::mat4 MeshRenderer::ModelMatrix() const {
  glm::mat4 m = sceneObject()->LocalToWorld();
  // Size applies to a vertex before offset, so offset is not stretched: with size 2 and offset 1,
  // local 0.5 lands at 2.
  m = glm::translate(m, offset);
  return glm::scale(m, size);
}

const std::vector<MeshRenderer*>& MeshRenderer::Drawn() { return Registry::Of().Items(); }

void MeshRenderer::OnEnable() { Registry::Of().Add(this, slot_); }

void MeshRenderer::OnDisable() { Registry::Of().Remove(slot_); }

}  // namespace engine
