#pragma once
// A simple shape drawn at its object. The front end draws every renderer in
// MeshRenderer::Drawn(); this class only keeps what to draw.
//
// Shapes are unit shapes centred on the origin, stretched by `size` and moved
// by `offset`, both in the object's local space (so they follow its scale and
// rotation): Box 1 x 1 x 1; Cylinder and Capsule of diameter 1 and height 1
// along local y (the capsule's caps inside that height); Sphere of diameter 1;
// Plane 1 x 1 in local xz, facing +y.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/asset/ModelAsset.h"
#include "engine/core/DenseRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class MeshShape : std::uint8_t { Box, Cylinder, Sphere, Capsule, Plane };

class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other) = default;  // shares the material, not the overrides

  MeshShape shape = MeshShape::Box;
  glm::vec3 size{1.0f};       // local
  glm::vec3 offset{0.0f};     // local
  bool castsShadow = true;
  bool translucent = false;   // drawn after the opaque ones, blended with the base colour's alpha
  // Drawn instead of the shape when set: the model in the object's space,
  // moved by `offset` and scaled by `size` like the unit shape. Its "tint"
  // materials take this renderer's colour; an object with an Animator above
  // it poses the model's skin from the animator's parameters.
  ModelRef model;

  // Never null: DefaultMaterial() while none was set.
  const MaterialRef& GetMaterial() const;
  // Swaps the look from the next drawn frame on; null means the default look.
  void SetMaterial(MaterialRef material) { material_ = std::move(material); }
  // This renderer's own copy of its look, to edit: made from the material it
  // wears on the first call (and again once SetMaterial has swapped in
  // another look), and worn from then on, so editing it changes this
  // renderer alone and never the shared look. Later calls return the same
  // copy. A clone wears what the original wore but makes its own copy.
  // A renderer has one material slot: a model's own part looks belong to
  // the shared model (its "tint" parts follow this material's colour).
  const std::shared_ptr<Material>& MaterialInstance();

  // What is drawn: the property block's BaseColor and Emissive where it sets
  // them, else the material's.
  glm::vec4 DrawnColor() const;
  float DrawnEmissive() const;

  // Object to world for the unit shape: the object's transform, then offset and size.
  glm::mat4 ModelMatrix() const;

  // Every renderer that is enabled and active in the hierarchy, in no set
  // order. Valid until a renderer is next enabled or disabled.
  static const std::vector<MeshRenderer*>& Drawn();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  MaterialRef material_;
  // Worn while material_ points at it; a copy (a clone) starts without an
  // instance of its own.
  FreshOnCopy<std::shared_ptr<Material>> instance_;
  RegistrySlot slot_;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Renderer::VisitFields(v);
    v("shape", shape);
    v("size", size);
    v("offset", offset);
    v("castsShadow", castsShadow);
    v("translucent", translucent);
    v("model", model);
    v("material_", material_);
    v("instance_", instance_);
    v("slot_", slot_);
  }
};

}  // namespace engine
