#pragma once
// Stands in for the runtime's colour type (glm::vec4, RGBA) when a record is
// serialised: the colour becomes four Single members "r", "g", "b", "a".
// Registered with the profile's serialiser; no persisted record has a colour
// field today, so it never adds anything to the save file.

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

#include "profile/NrbfRecord.h"

namespace Profile::Surrogates {

class ColorSerializationSurrogate {
 public:
  static constexpr std::string_view R = "r";
  static constexpr std::string_view G = "g";
  static constexpr std::string_view B = "b";
  static constexpr std::string_view A = "a";

  // Appends the four channel members, in the order r, g, b, a, to `info`.
  void GetObjectData(const glm::vec4& color, NrbfRecord& info) const;

  // The colour held by `info`, or nothing when a channel is missing or is not
  // a Single.
  std::optional<glm::vec4> SetObjectData(const NrbfRecord& info) const;
};

}  // namespace Profile::Surrogates
