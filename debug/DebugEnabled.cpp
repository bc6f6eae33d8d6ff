/*
 * Writes one info line per OnEnable call, passing the object along with the text.
 */
#include "debug/DebugEnabled.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace Utility::DebugScripts {

void DebugEnabled::OnEnable() {
  engine::Log::Info("Object " + sceneObject()->name() + " enabled", sceneObject());
}

}  // namespace Utility::DebugScripts
