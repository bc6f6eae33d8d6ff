#pragma once
// Logs "Disabled object NAME" each time it stops being enabled and active.

#include "engine/core/Component.h"

namespace Utility::DebugScripts {

class DebugDisabled : public engine::Component {
  ENGINE_COMPONENT(DebugDisabled)
 protected:
  void OnDisable() override;
};

}  // namespace Utility::DebugScripts
