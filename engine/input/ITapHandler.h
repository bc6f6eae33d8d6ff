#pragma once
// Implemented by components that react to a tap on their object's collider.
// The tap step calls OnTap on every enabled-and-active handler of the object
// whose BoxCollider is the nearest one under the tap, in component order.

namespace engine {

class ITapHandler {
 public:
  virtual ~ITapHandler() = default;
  // Runs in the frame's input step, before the fixed steps and routines.
  virtual void OnTap() = 0;
};

}  // namespace engine
