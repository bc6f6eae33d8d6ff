#pragma once
// Taps. The front end (and scripted runs) queue taps as screen points; the
// frame's input step hands each one, in the order queued, to the first of:
//   1. the topmost interactive UI widget under it (UILayer::Raycast): a
//      button is clicked, any other raycast target just swallows the tap;
//   2. the nearest BoxCollider hit by the main camera's ray through it: every
//      enabled-and-active ITapHandler component of that collider's object
//      gets OnTap, in component order.
// A tap that reaches neither is dropped. Taps queued while the step runs
// (from a handler) wait for the next frame. Once warm, a tap allocates nothing.

#include <cstddef>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class SceneObject;
class BoxCollider;
struct Ray;
struct UIHitTarget;

class Input {
 public:
  // Adds the tap step to the frame's input step; calling it again does
  // nothing. The step runs only in frames after this call.
  static void Install();

  // Queues a tap at a screen point (bottom-left pixels, the canvas's units).
  static void QueueTap(const glm::vec2& screenPoint);
  static std::size_t QueuedTapCount();
  // Drops every tap not yet handed out, including the rest of those being
  // handed out in this very step (a handler that raises a blocker stops them).
  static void ResetInputAxes();

  // The object of the nearest collider under a screen point, for hover
  // tooltips; UI widgets are not considered. Null without a main camera.
  static SceneObject* Pick(const glm::vec2& screenPoint);
  // A screen point where a tap reaches `target` (or `alias`): its
  // collider's centre first, then points around it, as a player aims past
  // whatever stands in front. A point inside any of `covers` (the widgets
  // that would take the tap first) is passed over. False without a main
  // camera or when no point reaches it.
  static bool AimAt(const SceneObject* target, const SceneObject* alias, glm::vec2& out,
                    const std::vector<UIHitTarget>* covers = nullptr);
  // The nearest collider hit by `ray` and its distance; null if none.
  static BoxCollider* Raycast(const Ray& ray, float* distance = nullptr);

  // The object that received the last tap handed out (a widget's or a
  // collider's object); null if that tap reached nothing, or once the object
  // is destroyed.
  static SceneObject* LastTapTarget();
  // How many taps this world's input step has handed out so far, whatever
  // they reached: a player's sign of life, for hints that wait for idleness.
  static unsigned long long HandedTapCount();

  // Called with each tap as the input step hands it out, before any widget
  // or collider sees it, so a recorder sees exactly the taps that took
  // effect and the frame they took effect in. One observer; an empty
  // function removes it.
  static void SetTapObserver(std::function<void(const glm::vec2&)> observer);

 private:
  static void RunTapStep();
  static void HandleTap(const glm::vec2& screenPoint);
};

}  // namespace engine
