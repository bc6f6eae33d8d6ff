/*
 * Stores overrides in a flat list with at most one entry per id, searched linearly by setters and
 * getters alike.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(std::int32_t id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

// Overwrites a match in place, which keeps ids unique; a new id goes last, and that order counts
// when blocks are compared.
void MaterialPropertyBlock::Set(std::int32_t id, Kind kind, const glm::vec4& value) {
  for (Entry& e : entries_) {
    if (e.id == id) {
      e.kind = kind;
      e.value = value;
      return;
    }
  }
  entries_.push_back(Entry{id, kind, value});
}

void MaterialPropertyBlock::SetFloat(std::int32_t id, float value) { Set(id, Kind::Float, glm::vec4(value, 0, 0, 0)); }

void MaterialPropertyBlock::SetColor(std::int32_t id, const glm::vec4& color) { Set(id, Kind::Color, color); }

// A kind mismatch reads as unset: after SetColor on an id this returns nullopt, though HasProperty
// is true.
std::optional<float> MaterialPropertyBlock::GetFloat(std::int32_t id) const {
  const Entry* e = Find(id);
  if (e == nullptr || e->kind != Kind::Float) return std::nullopt;
  return e->value.x;
}

std::optional<glm::vec4> MaterialPropertyBlock::GetColor(std::int32_t id) const {
  const Entry* e = Find(id);
  if (e == nullptr || e->kind != Kind::Color) return std::nullopt;
  return e->value;
}

}  // namespace engine
