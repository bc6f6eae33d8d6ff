/*
 * Writes one info line per OnDisable call, passing the object along with the text.
 */
#include "debug/DebugDisabled.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace Utility::DebugScripts {

void DebugDisabled::OnDisable() {
  engine::Log::Info("Disabled object " + sceneObject()->name(), sceneObject());
}

}  // namespace Utility::DebugScripts
