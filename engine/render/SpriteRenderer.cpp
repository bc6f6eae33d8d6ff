#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
DenseRegistry<SpriteRenderer>& Registry() {
  static DenseRegistry<SpriteRenderer> registry;
  return registry;
}
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::Drawn() { return Registry().Items(); }

void SpriteRenderer::OnEnable() { Registry().Add(this, slot_); }

void SpriteRenderer::OnDisable() { Registry().Remove(slot_); }

}  // namespace engine
