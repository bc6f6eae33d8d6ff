#pragma once
// The rectangle of a widget, laid out inside its parent's UIRect (or inside
// the whole UI canvas when the parent object has none).
//
// As in the usual anchor layout: the anchors pick a point or an area of the
// parent rect (0..1 on each axis); the rect is that area grown by
// `sizeDelta`; `anchoredPosition` moves the rect's pivot away from the point
// of the anchor area under the pivot. The object's localScale (x, y) scales
// the rect and its children about the pivot (scale tweens); its local
// position and rotation are not used on the UI layer.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

// How a rect maps its children's coordinates to the screen: a local point q
// (relative to this rect's pivot) is at origin + scale * q; the rect itself
// covers [rectMin, rectMin + rectSize] in those local coordinates.
struct UIFrame {
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
  glm::vec2 rectMin{0.0f};
  glm::vec2 rectSize{0.0f};

  ScreenRect ToScreen() const;
  static UIFrame Canvas();  // the whole UI canvas, unscaled
};

class UIRect final : public Component {
  ENGINE_COMPONENT(UIRect)

 public:
  UIRect() = default;
  UIRect(const UIRect& other) = default;

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};  // pixels
  glm::vec2 sizeDelta{100.0f};       // pixels

  // Where the rect is on the canvas now, scales of this object and its
  // parents included; bottom-left reference pixels.
  ScreenRect GetScreenRect() const;
  // Moves the rect (through anchoredPosition) so its pivot is at `point`
  // (bottom-left reference pixels, e.g. a camera's WorldToScreenPoint).
  // Ignored while a parent is scaled to nothing.
  void SetScreenPosition(const glm::vec2& point);

  // The rect's width and height in its parent's units (anchor area plus
  // sizeDelta), before any scale.
  glm::vec2 RectSize() const;
  // Makes the rect `size` across on both axes, keeping its anchors (through
  // sizeDelta).
  void SetSizeWithCurrentAnchors(const glm::vec2& size);
  // The lower-left (min) and upper-right (max) corners' offsets from their
  // anchors, in the parent's units. Setting one moves that corner only.
  glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  void SetOffsetMin(const glm::vec2& value);
  void SetOffsetMax(const glm::vec2& value);

  // This rect's frame given its parent's (UILayer walks down with it).
  UIFrame ComputeFrame(const UIFrame& parent) const;
  // The frame of this rect's parent: its parent object's UIRect, or the canvas.
  UIFrame ParentFrame() const;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
  }
};

}  // namespace engine
