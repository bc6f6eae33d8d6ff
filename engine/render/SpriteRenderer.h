#pragma once
// A flat picture at its object: a named sprite tinted by `color` (its alpha
// fades it). It lies in the object's local xy plane, centred on `offset`,
// `size` world units across before the object's scale, and faces the object's
// -z, so a camera looking along +z at an unrotated sprite sees it upright.
// The front end draws every renderer in SpriteRenderer::Drawn().

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/DenseRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer)

 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other) = default;

  std::string sprite;          // name of the picture; empty draws a plain quad
  glm::vec4 color{1.0f};       // RGBA tint; alpha 0 is invisible
  glm::vec2 size{1.0f};        // local
  glm::vec3 offset{0.0f};      // local

  // The tint drawn: the property block's BaseColor where it sets one, else `color`.
  glm::vec4 DrawnColor() const;

  // Every renderer that is enabled and active in the hierarchy, in no set
  // order. Valid until a renderer is next enabled or disabled.
  static const std::vector<SpriteRenderer*>& Drawn();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RegistrySlot slot_;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Renderer::VisitFields(v);
    v("sprite", sprite);
    v("color", color);
    v("size", size);
    v("offset", offset);
    v("slot_", slot_);
  }
};

}  // namespace engine
