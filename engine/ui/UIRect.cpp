/*
 * Turns anchors, pivot, size and scale into frames, and solves the same layout backwards for the
 * setters. A frame needs its parent's frame: a caller walking down passes it in, while the other
 * methods rebuild it through ParentFrame, which recurses up the parents. Nothing is cached, so
 * results follow the current fields and canvas size.
 */
#include "engine/ui/UIRect.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/UILayer.h"

namespace engine {

ScreenRect UIFrame::ToScreen() const {
  const glm::vec2 a = origin + scale * rectMin;
  // A negative scale swaps the corners; min and abs below restore a lower-left corner and a
  // positive size.
  const glm::vec2 b = origin + scale * (rectMin + rectSize);
  return ScreenRect{glm::min(a, b), glm::abs(b - a)};
}

UIFrame UIFrame::Canvas() {
  UIFrame frame;
  frame.rectSize = UILayer::CanvasSize();
  return frame;
}

namespace {

// Where the pivot sits in the parent's local coordinates.
glm::vec2 PivotInParent(const UIRect& r, const UIFrame& parent, glm::vec2& size) {
  const glm::vec2 aMin = parent.rectMin + r.anchorMin * parent.rectSize;
  const glm::vec2 aMax = parent.rectMin + r.anchorMax * parent.rectSize;
  // Anchors 0 and 1 in a parent 1000 wide with a sizeDelta of -40 give 960.
  size = (aMax - aMin) + r.sizeDelta;
  return glm::mix(aMin, aMax, r.pivot) + r.anchoredPosition;
}

}  // namespace

UIFrame UIRect::ComputeFrame(const UIFrame& parent) const {
  glm::vec2 size;
  const glm::vec2 pivotPos = PivotInParent(*this, parent, size);
  const glm::vec3& s = sceneObject()->localScale;
  UIFrame frame;
  frame.origin = parent.origin + parent.scale * pivotPos;
  frame.scale = parent.scale * glm::vec2(s.x, s.y);
  // Local zero is the pivot, so scaling leaves it in place: size 200 with pivot 0.25 covers -50 to
  // 150.
  frame.rectMin = -pivot * size;
  frame.rectSize = size;
  return frame;
}

UIFrame UIRect::ParentFrame() const {
  const SceneObject* parent = sceneObject()->GetParent();
  const UIRect* parentRect = parent != nullptr ? parent->GetComponent<UIRect>() : nullptr;
  // A parent without a UIRect ends the climb at the canvas, even if a grandparent has one,
  // matching UILayer's walk.
  return parentRect != nullptr ? parentRect->ComputeFrame(parentRect->ParentFrame()) : UIFrame::Canvas();
}

glm::vec2 UIRect::RectSize() const { return (anchorMax - anchorMin) * ParentFrame().rectSize + sizeDelta; }

void UIRect::SetSizeWithCurrentAnchors(const glm::vec2& size) {
  sizeDelta = size - (anchorMax - anchorMin) * ParentFrame().rectSize;
}

void UIRect::SetOffsetMin(const glm::vec2& value) {
  const glm::vec2 offset = value - OffsetMin();
  sizeDelta -= offset;
  // Offsets the resize so the upper-right corner stays: with pivot 0.5, raising the minimum by 10
  // shrinks the size by 10 and shifts the pivot by 5.
  anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

void UIRect::SetOffsetMax(const glm::vec2& value) {
  const glm::vec2 offset = value - OffsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

ScreenRect UIRect::GetScreenRect() const { return ComputeFrame(ParentFrame()).ToScreen(); }

void UIRect::SetScreenPosition(const glm::vec2& point) {
  const UIFrame parent = ParentFrame();
  if (std::abs(parent.scale.x) < 1e-12f || std::abs(parent.scale.y) < 1e-12f) return;
  glm::vec2 size;
  const glm::vec2 current = PivotInParent(*this, parent, size);
  // Undoes the parent's scale, because anchoredPosition is in the parent's units; the guard above
  // prevents a division by zero.
  const glm::vec2 wanted = (point - parent.origin) / parent.scale;
  anchoredPosition += wanted - current;
}

}  // namespace engine
