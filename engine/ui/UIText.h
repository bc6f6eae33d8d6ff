#pragma once
// A line or block of text on the UI layer, set inside its object's UIRect.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

class UIText final : public Component {
  ENGINE_COMPONENT(UIText)

 public:
  UIText() = default;
  UIText(const UIText& other) = default;

  std::string text;
  float fontSize = 36.0f;                         // reference pixels
  glm::vec4 color{0.15f, 0.15f, 0.15f, 1.0f};     // RGBA, multiplied by the group alpha
  TextAlignment alignment = TextAlignment::Center;  // horizontal; vertically centred

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("color", color);
    v("alignment", alignment);
  }
};

}  // namespace engine
