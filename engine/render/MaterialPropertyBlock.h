#pragma once
// Shader property overrides for one renderer: floats and colours by property
// id (ShaderProperty), drawn in place of the material's values for that
// renderer alone, so the shared material is never edited.
//
// A property holds one value: setting it again, as a float or a colour,
// replaces what it held.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetFloat(std::int32_t id, float value);
  void SetColor(std::int32_t id, const glm::vec4& color);

  // The value set for `id`, if it was set as that kind.
  std::optional<float> GetFloat(std::int32_t id) const;
  std::optional<glm::vec4> GetColor(std::int32_t id) const;
  bool HasProperty(std::int32_t id) const { return Find(id) != nullptr; }

  bool IsEmpty() const { return entries_.empty(); }
  std::size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

  friend bool operator==(const MaterialPropertyBlock&, const MaterialPropertyBlock&) = default;

 private:
  enum class Kind : std::uint8_t { Float, Color };
  struct Entry {
    std::int32_t id;
    Kind kind;
    glm::vec4 value;  // a float in x
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  const Entry* Find(std::int32_t id) const;
  void Set(std::int32_t id, Kind kind, const glm::vec4& value);

  std::vector<Entry> entries_;  // a handful per renderer: searched in order
};

}  // namespace engine
