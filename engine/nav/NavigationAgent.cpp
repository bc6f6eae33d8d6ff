#include "engine/nav/NavigationAgent.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavigationSurface.h"
#include "engine/frame/Runtime.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

// Enabled agents: StepAll walks them front to back; removal moves the last
// agent into the freed place, so the order follows from the history of
// enables and disables alone and a replayed run steps agents in the same
// order. No hook runs while it is walked (stepping only moves objects), so
// it never changes under StepAll.
using Registry = ComponentRegistry<NavigationAgent>;

// Further than this from where the last step put it, the object was moved
// by someone else.
constexpr float kMovedAway = 1e-4f;

}  // namespace

const NavSurfaceData* NavigationAgent::Mesh() const {
  const NavigationSurface* surface = surface_.Get();
  return surface != nullptr ? surface->Data() : nullptr;
}

void NavigationAgent::OnEnable() {
  // Right after the routines: a walk set by a routine starts in the same frame.
  Runtime::Get().AddStepHookOnce(FrameStep::AfterRoutines, &NavigationAgent::StepFrame);
  Registry::Of().Add(this, slot_);
  surface_ = sceneObject()->GetComponentInParent<NavigationSurface>();
}

void NavigationAgent::OnDisable() {
  Registry::Of().Remove(slot_);
  state_.ResetPath();
}

void NavigationAgent::SetDestination(const glm::vec3& destination) {
  if (!Registry::Of().Holds(slot_)) return;  // disabled or inactive
  surface_ = sceneObject()->GetComponentInParent<NavigationSurface>();
  const NavSurfaceData* mesh = Mesh();
  placedAt_ = sceneObject()->GetPosition();
  state_.ResetPath();  // so that the move below does not plan the old walk again
  state_.Warp(placedAt_, mesh);
  state_.SetDestination(destination, mesh);
}

void NavigationAgent::ResetPath() { state_.ResetPath(); }

void NavigationAgent::Step(float dt) {
  if (!state_.HasPath()) return;
  SceneObject& object = *sceneObject();
  const NavSurfaceData* mesh = Mesh();
  const glm::vec3 current = object.GetPosition();
  if (glm::distance(current, placedAt_) > kMovedAway) state_.Warp(current, mesh);
  state_.speed = speed;
  state_.stoppingDistance = stoppingDistance;
  const glm::vec3 before = state_.Position();
  state_.Step(dt, mesh);
  const glm::vec3 after = state_.Position();
  if (after == before) return;
  placedAt_ = after;
  object.SetPosition(after);
  const glm::vec3& heading = state_.Heading();
  if (heading.x != 0.0f || heading.z != 0.0f) {
    // +z faces the walking direction, turned about world up only.
    object.SetRotation(glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0.0f, 1.0f, 0.0f)));
  }
}

void NavigationAgent::StepFrame() { StepAll(Time::deltaTime()); }

void NavigationAgent::StepAll(float dt) {
  for (NavigationAgent* agent : Registry::Of().Items()) agent->Step(dt);
}

std::size_t NavigationAgent::ActiveCount() { return Registry::Of().Items().size(); }

void NavigationAgent::ReplanAllOn(const NavigationSurface& surface) {
  for (NavigationAgent* agent : Registry::Of().Items()) {
    if (agent->surface_.Get() != &surface || !agent->state_.HasPath()) continue;
    agent->state_.Warp(agent->sceneObject()->GetPosition(), surface.Data());
    agent->placedAt_ = agent->state_.Position();
  }
}

NavigationSurface* NavigationAgent::surface() const { return surface_.Get(); }

}  // namespace engine
