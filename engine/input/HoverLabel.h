#pragma once
// Words that tell a player what an object is or wants, for the tooltip the
// front end shows next to a resting pointer. The game writes `text` and keeps
// it current; the front end only reads it. A label covers its object and
// every object below it: the nearest label above the collider under the
// pointer wins, so a model's parts need no labels of their own.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class HoverLabel : public Component {
  ENGINE_COMPONENT(HoverLabel)

 public:
  std::string text;  // empty shows nothing

  // The text of the label that covers the collider under a screen point
  // (bottom-left pixels, as Input::Pick); empty over an unlabelled object or
  // nothing at all, and empty where an interactive widget covers the point
  // (it would take a tap there). Valid until the label's text or object changes.
  static std::string_view At(const glm::vec2& screenPoint);

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("text", text);
  }
};

}  // namespace engine
