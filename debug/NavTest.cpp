/*
 * Hands the navigation agent the target's current position once a frame, looking up both anew each
 * time, so either may be missing for a while.
 */
#include "debug/NavTest.h"

#include "engine/nav/NavigationAgent.h"

namespace Debug {

void NavTest::OnEnable() { StartRoutine(Follow()); }

engine::Routine NavTest::Follow() {
  for (;;) {
    auto* agent = sceneObject()->GetComponent<engine::NavigationAgent>();
    if (const engine::SceneObject* goal = target.Get(); agent != nullptr && goal != nullptr) {
      agent->SetDestination(goal->GetPosition());
    }
    co_await engine::NextFrame();
  }
}

}  // namespace Debug
