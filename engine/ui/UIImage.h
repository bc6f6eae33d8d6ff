#pragma once
// A picture on the UI layer, filling its object's UIRect.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class FillMethod : std::uint8_t {
  Simple,     // the whole picture; fillAmount is not used
  Radial360,  // a pie of fillAmount of a full turn, from the top, clockwise
  Horizontal, // the left fillAmount of the picture (bars)
};

class UIImage final : public Component {
  ENGINE_COMPONENT(UIImage)

 public:
  UIImage() = default;
  UIImage(const UIImage& other) = default;

  std::string sprite;                     // picture name; empty draws a plain rectangle
  glm::vec4 color{1.0f};                  // RGBA tint, multiplied by the group alpha
  float fillAmount = 1.0f;                // 0..1, for Radial360 and Horizontal
  FillMethod fillMethod = FillMethod::Simple;
  bool raycastTarget = true;              // swallows taps that land on it

  // fillAmount clamped to 0..1 (a NaN reads as empty): what the renderer draws.
  float EffectiveFill() const { return fillAmount >= 1.0f ? 1.0f : (fillAmount > 0.0f ? fillAmount : 0.0f); }

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("sprite", sprite);
    v("color", color);
    v("fillAmount", fillAmount);
    v("fillMethod", fillMethod);
    v("raycastTarget", raycastTarget);
  }
};

}  // namespace engine
