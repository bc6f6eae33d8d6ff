/*
 * Lists enabled sprites through a shared registry and picks the tint each is drawn with.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

namespace {
using Registry = ComponentRegistry<SpriteRenderer>;
}  // namespace

// An override replaces the whole tint, alpha included, so fading through `color` shows nothing
// while BaseColor is set.
glm::vec4 SpriteRenderer::DrawnColor() const {
  return GetPropertyBlock().GetColor(ShaderProperty::BaseColor).value_or(color);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Drawn() { return Registry::Of().Items(); }

void SpriteRenderer::OnEnable() { Registry::Of().Add(this, slot_); }

void SpriteRenderer::OnDisable() { Registry::Of().Remove(slot_); }

}  // namespace engine
