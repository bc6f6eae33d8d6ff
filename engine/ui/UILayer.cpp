/*
 * Lays out the current scene's widgets on the current world's canvas and reports them for drawing
 * or for tap tests. Both uses share one depth-first walk that carries a frame and a group state
 * down from each root, so draw order and hit order cannot drift apart. Nothing is cached between
 * calls: each one walks the scene again, and a world must be current on the calling thread.
 */
#include "engine/ui/UILayer.h"

#include "engine/core/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "engine/world/World.h"

namespace engine {

namespace {

// Kept as a part of the world, so each world has its own canvas size, starting at the reference
// size on first use.
struct Canvas {
  glm::vec2 size{UILayer::kReferenceWidth, UILayer::kReferenceHeight};
};

glm::vec2& CanvasOf() { return World::Current().Get<Canvas>().size; }

template <class T>
T* EnabledComponent(const SceneObject& o) {
  T* c = o.GetComponent<T>();
  return c != nullptr && c->isActiveAndEnabled() ? c : nullptr;
}

// Walks active objects depth first, handing each one with a UIRect to `visit`
// with its frame and combined group state.
template <class Visit>
void Walk(const SceneObject& o, const UIFrame& parentFrame, UIGroupState groups, Visit& visit) {
  if (!o.activeInHierarchy()) return;
  // Folded in before the visit, so a group also affects widgets on its own object. `groups` is a
  // by-value copy, so siblings don't inherit it.
  for (std::size_t i = 0; i < o.ComponentCount(); ++i)
    if (const auto* g = ComponentCast<const UIGroup>(o.GetComponentAt(i))) groups = groups.Then(*g);
  const UIRect* rect = o.GetComponent<UIRect>();
  UIFrame frame = parentFrame;
  if (rect != nullptr) {
    frame = rect->ComputeFrame(parentFrame);
    visit(o, frame, groups);
  } else {
    frame = UIFrame::Canvas();  // a rect under a non-UI object is laid out on the whole canvas
  }
  for (std::size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.GetChild(i), frame, groups, visit);
}

template <class Visit>
void WalkScene(Visit& visit) {
  const Scene& scene = Scene::Current();
  const UIFrame canvas = UIFrame::Canvas();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) Walk(*scene.GetRoot(i), canvas, UIGroupState{}, visit);
}

}  // namespace

glm::vec2 UILayer::CanvasSize() { return CanvasOf(); }

void UILayer::SetCanvasSize(const glm::vec2& size) {
  // Written as negated comparisons so that a NaN size is refused too.
  if (!(size.x >= 1.0f) || !(size.y >= 1.0f)) return;
  CanvasOf() = size;
}

glm::vec2 UILayer::CanvasSizeForWindow(int windowWidth, int windowHeight) {
  if (windowWidth < 1 || windowHeight < 1) return {kReferenceWidth, kReferenceHeight};
  // A 1536 x 2048 window gives 1920 * 1536 / 2048 = 1440, so the canvas is 1440 x 1920.
  return {kReferenceHeight * static_cast<float>(windowWidth) / static_cast<float>(windowHeight), kReferenceHeight};
}

void UILayer::WalkDrawn(Visitor visitor, void* context) {
  auto visit = [&](const SceneObject& o, const UIFrame& frame, const UIGroupState& groups) {
    if (!(groups.alpha > 0.0f)) return;
    UIDrawItem item;
    item.image = EnabledComponent<UIImage>(o);
    item.text = EnabledComponent<UIText>(o);
    if (item.image == nullptr && item.text == nullptr) return;
    item.object = &o;
    item.rect = frame.ToScreen();
    item.alpha = groups.alpha;
    visitor(context, item);
  };
  WalkScene(visit);
}

namespace {
// Calls take(object, button, frame) for every widget a tap can land on, in draw order.
template <class Take>
void WalkHitTargets(Take&& take) {
  auto visit = [&](const SceneObject& o, const UIFrame& frame, const UIGroupState& groups) {
    // A gated widget is no target at all, so the tap reaches what lies beneath; a button whose own
    // `interactable` is false stays a target.
    if (!groups.blocksRaycasts || !groups.interactable) return;
    UIButton* button = EnabledComponent<UIButton>(o);
    const UIImage* image = EnabledComponent<UIImage>(o);
    if (button == nullptr && (image == nullptr || !image->raycastTarget)) return;
    take(const_cast<SceneObject*>(&o), button, frame);
  };
  WalkScene(visit);
}
}  // namespace

UIHit UILayer::Raycast(const glm::vec2& point) {
  // Each later hit overwrites both fields, so an image covering a button resets `button` to null
  // and swallows its tap.
  UIHit hit;
  // The last hit in draw order is the topmost one.
  WalkHitTargets([&](SceneObject* o, UIButton* button, const UIFrame& frame) {
    if (!frame.ToScreen().Contains(point)) return;
    hit.object = o;
    hit.button = button;
  });
  return hit;
}

void UILayer::CollectHitTargets(std::vector<UIHitTarget>& out) {
  out.clear();
  WalkHitTargets([&](SceneObject* o, UIButton* button, const UIFrame& frame) {
    out.push_back(UIHitTarget{o, button, frame.ToScreen()});
  });
}

}  // namespace engine
