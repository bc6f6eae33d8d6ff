/*
 * Writes a colour as named Single members and rebuilds it by looking those names up, so reading
 * does not depend on member order.
 */
#include "profile/ColorSerializationSurrogate.h"

#include <string>

namespace Profile::Surrogates {

void ColorSerializationSurrogate::GetObjectData(const glm::vec4& color, NrbfRecord& info) const {
  info.AddSingle(std::string(R), color.r);
  info.AddSingle(std::string(G), color.g);
  info.AddSingle(std::string(B), color.b);
  info.AddSingle(std::string(A), color.a);
}

std::optional<glm::vec4> ColorSerializationSurrogate::SetObjectData(const NrbfRecord& info) const {
  glm::vec4 color{};
  const std::string_view names[] = {R, G, B, A};
  for (int i = 0; i < 4; ++i) {
    const NrbfValue* value = info.Find(names[i]);
    const float* channel = value != nullptr ? std::get_if<float>(value) : nullptr;
    // A single missing or wrongly typed channel rejects the whole colour; no partly filled one is
    // returned.
    if (channel == nullptr) return std::nullopt;
    color[i] = *channel;
  }
  return color;
}

}  // namespace Profile::Surrogates
