#pragma once
// Integer ids of named shader properties, the keys of property overrides
// (MaterialPropertyBlock). An id is a hash of the name, worked out at compile
// time where the name is a constant, so ids need no registry and are the same
// in every world and on every run.
//
// The front end draws two of them from property blocks: BaseColor (a colour
// that replaces the material's base colour) and Emissive (a float that
// replaces its emissive strength). Other ids may be set and read back;
// nothing draws them. Outline and Pattern name the material's own switches
// for the list setters (Utility::RenderUtils::MaterialExtensions).

#include <cstdint>
#include <string_view>

namespace engine {

namespace ShaderProperty {

// 32-bit FNV-1a of the name's bytes, as a signed int.
constexpr std::int32_t PropertyToID(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

inline constexpr std::int32_t BaseColor = PropertyToID("_BaseColor");
inline constexpr std::int32_t Emissive = PropertyToID("_Emissive");
inline constexpr std::int32_t Outline = PropertyToID("_Outline");
inline constexpr std::int32_t Pattern = PropertyToID("_Pattern");

}  // namespace ShaderProperty

}  // namespace engine
