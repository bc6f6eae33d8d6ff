#pragma once
// Logs "Object NAME enabled" each time its object's component is enabled.

#include "engine/core/Component.h"

namespace Utility::DebugScripts {

class DebugEnabled : public engine::Component {
  ENGINE_COMPONENT(DebugEnabled)
 protected:
  void OnEnable() override;
};

}  // namespace Utility::DebugScripts
