#pragma once
// The registration functions components call: one Start and one Stop per
// pass, and StartAllUpdates / StopAllUpdates for every pass an object takes
// part in. All forward to UpdateSystem or TickUpdateSystem and share their
// promises (buffered until the pass's next run, duplicates and null ignored).

#include <concepts>

#include "update/ITickUpdatable.h"
#include "update/UpdateSystem.h"

namespace engine {
class Component;
}

namespace UpdateSys {

class UpdateSystemExt {
 public:
  static void StartUpdate(IUpdatable* updatable);
  static void StopUpdate(IUpdatable* updatable);
  static void StartSecondUpdate(ISecondUpdatable* updatable);
  static void StopSecondUpdate(ISecondUpdatable* updatable);
  static void StartFixedUpdate(IFixedUpdatable* updatable);
  static void StopFixedUpdate(IFixedUpdatable* updatable);
  static void StartLateUpdate(ILateUpdatable* updatable);
  static void StopLateUpdate(ILateUpdatable* updatable);
  static void StartTickUpdate(ITickUpdatable* tickable);
  static void StopTickUpdate(ITickUpdatable* tickable);

  // Starts (stops) each pass `updatable` implements, testing in this order:
  // frame, second, fixed, late, tick.
  static void StartAllUpdates(IAnyUpdatable* updatable);
  static void StopAllUpdates(IAnyUpdatable* updatable);

  // For a scene component: starts (stops) only the frame, fixed and late
  // passes it implements, in this order; the second and tick passes are left
  // alone.
  static void StartAllUpdates(engine::Component* component);
  static void StopAllUpdates(engine::Component* component);

  // A component that also implements an update interface converts equally
  // well to both pointers above; these pick the component overload for it.
  template <std::derived_from<engine::Component> T>
  static void StartAllUpdates(T* component) {
    StartAllUpdates(static_cast<engine::Component*>(component));
  }
  template <std::derived_from<engine::Component> T>
  static void StopAllUpdates(T* component) {
    StopAllUpdates(static_cast<engine::Component*>(component));
  }
};

}  // namespace UpdateSys
