#pragma once
// The screen-space UI layer: every object with a UIRect that is active in the
// hierarchy, laid out on a canvas measured in reference pixels from the
// bottom-left.
//
// Draw order is the hierarchy's depth-first order (scene roots in order, an
// object before its children, children in order): what comes later is drawn
// on top, and is tested first for taps.
//
// The canvas is 1080 x 1920 (the portrait reference) unless the front end
// sets another size (CanvasSizeForWindow keeps the height at 1920 and widens
// or narrows the width to the window's shape). The front end maps window
// pixels to canvas pixels before it queues a tap, and gives the cameras the
// canvas size as their screen, so one kind of "screen pixel" is used
// throughout the engine.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/ScreenRect.h"

namespace engine {

class SceneObject;
class UIImage;
class UIText;
class UIButton;

// One widget as it is shown this frame.
struct UIDrawItem {
  const SceneObject* object = nullptr;
  ScreenRect rect;                  // canvas pixels, scales included
  const UIImage* image = nullptr;   // enabled image, or null
  const UIText* text = nullptr;     // enabled text, or null (drawn over the image)
  float alpha = 1.0f;               // combined group alpha, above 0
};

// A widget that takes part in tap hit tests, as UILayer::Raycast sees it.
struct UIHitTarget {
  SceneObject* object = nullptr;
  UIButton* button = nullptr;  // the button a tap on it clicks, or null (it only swallows the tap)
  ScreenRect rect;             // canvas pixels, scales included
};

// What a tap on the UI layer landed on.
struct UIHit {
  SceneObject* object = nullptr;  // null: no interactive widget there
  UIButton* button = nullptr;     // the button to click, if the widget is one
};

class UILayer {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  static glm::vec2 CanvasSize();
  // Sizes below one pixel are refused (the old size stays).
  static void SetCanvasSize(const glm::vec2& size);
  // The canvas for a window of this shape: 1920 high, as wide as the shape asks.
  static glm::vec2 CanvasSizeForWindow(int windowWidth, int windowHeight);

  // Calls fn(const UIDrawItem&) for every shown widget (an image or a text,
  // enabled, active, with a combined alpha above 0), in draw order. `fn`
  // must not change the hierarchy. Allocates nothing.
  template <class Fn>
  static void ForEachDrawn(Fn&& fn) {
    WalkDrawn([](void* f, const UIDrawItem& item) { (*static_cast<Fn*>(f))(item); }, &fn);
  }

  // The topmost interactive widget under `point`: an enabled UIButton, or an
  // enabled UIImage with raycastTarget, on an active object whose enabled
  // groups all block raycasts and are interactable. Alpha does not matter.
  static UIHit Raycast(const glm::vec2& point);
  // Every widget Raycast could land on, bottom first (draw order), into
  // `out` (cleared first; its capacity is kept, so a warm call allocates
  // nothing). The last entry containing a point is what a tap there hits.
  static void CollectHitTargets(std::vector<UIHitTarget>& out);

 private:
  using Visitor = void (*)(void* context, const UIDrawItem& item);
  static void WalkDrawn(Visitor visitor, void* context);
};

}  // namespace engine
