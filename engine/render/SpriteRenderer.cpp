#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
using Registry = ComponentRegistry<SpriteRenderer>;
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::Drawn() { return Registry::Of().Items(); }

void SpriteRenderer::OnEnable() { Registry::Of().Add(this, slot_); }

void SpriteRenderer::OnDisable() { Registry::Of().Remove(slot_); }

}  // namespace engine
