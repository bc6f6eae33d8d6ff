#pragma once
// Walks its scene object over the nearest NavigationSurface among its
// parents. Agents are stepped once per frame, by StepAll from the runtime's
// after-routines step, only while the component is enabled and its object
// active; a disabled agent keeps still and forgets its path. Agents do not
// avoid each other.

#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/DenseRegistry.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavAgentState.h"

namespace engine {

class NavigationSurface;
class NavSurfaceData;

class NavigationAgent : public Component {
  ENGINE_COMPONENT(NavigationAgent)

 public:
  NavigationAgent() = default;

  float speed = 3.5f;             // metres per second
  float stoppingDistance = 0.0f;  // the walk ends this far (along the path) before the destination

  // Plans from the object's current position to `destination` now, on the
  // nearest surface among the parents (straight line if there is none or it
  // has no mesh). The object is moved from the next StepAll on. Ignored
  // (with nothing planned) while the agent is disabled or inactive.
  void SetDestination(const glm::vec3& destination);

  // Stops the walk where the agent stands.
  void ResetPath();

  // True when the surface had no whole path for the last SetDestination or
  // re-plan, so the agent walks straight where the surface gives out.
  bool WalksStraightForWantOfAPath() const { return state_.WalksStraightForWantOfAPath(); }

  // True from SetDestination until arrival, ResetPath or disabling.
  bool HasPath() const { return state_.HasPath(); }
  // Length of the walk still ahead along the path; 0 when there is none.
  float RemainingDistance() const { return state_.RemainingDistance(); }
  const glm::vec3& destination() const { return state_.Destination(); }
  // The surface the current path was planned on, or null.
  NavigationSurface* surface() const;

  // Moves every enabled agent with a path by speed * dt along it and turns it
  // to face where it walks. Allocates nothing. An agent whose object was
  // moved by someone else since the last step re-plans from where it was put.
  // The frame calls it once, with the frame delta, in its after-routines
  // step: the first agent enabled hooks it in, once per runtime.
  static void StepAll(float dt);

  // Number of enabled agents (those StepAll walks over).
  static std::size_t ActiveCount();

  // Called by NavigationSurface after a successful rebuild: every enabled
  // agent walking on `surface` re-plans on the new mesh at once.
  static void ReplanAllOn(const NavigationSurface& surface);

 protected:
  // Joins the registry StepAll walks (hooking the step into the frame if it
  // is not yet), and finds its surface.
  void OnEnable() override;
  // Leaves the registry in constant time and drops its path.
  void OnDisable() override;

 private:
  static void StepFrame();  // the frame's hook: StepAll with the frame delta
  void Step(float dt);
  const NavSurfaceData* Mesh() const;  // the surface's current mesh, or null

  FreshOnCopy<NavAgentState> state_;  // position, corners, walking flag
  FreshOnCopy<Handle<NavigationSurface>> surface_;  // nearest surface among the parents when last looked up
  FreshOnCopy<glm::vec3, 0> placedAt_;  // where the last step left the object
  RegistrySlot slot_;                  // place in the registry while enabled

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("speed", speed);
    v("stoppingDistance", stoppingDistance);
    v("state_", state_);
    v("surface_", surface_);
    v("placedAt_", placedAt_);
    v("slot_", slot_);
  }
};

}  // namespace engine
