/*
 * OnEnable starts an endless routine that calls Describe afresh on each pass, so a change of
 * parent shows in the next line logged.
 */
#include "debug/DebugParent.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace Utility::DebugScripts {

std::string DebugParent::Describe() const {
  const engine::SceneObject* parent = sceneObject()->GetParent();
  return "Parent of (" + sceneObject()->name() + "): " + (parent != nullptr ? parent->name() : std::string("null"));
}

void DebugParent::OnEnable() { StartRoutine(Report()); }

engine::Routine DebugParent::Report() {
  for (;;) {
    engine::Log::Info(Describe(), sceneObject());
    // Without this wait the loop would never give control back.
    co_await engine::NextFrame();
  }
}

}  // namespace Utility::DebugScripts
