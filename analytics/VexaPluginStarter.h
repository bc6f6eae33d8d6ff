#pragma once
// Starts the publisher's services SDK when created.

#include "engine/core/Component.h"

class VexaPluginStarter : public engine::Component {
  ENGINE_COMPONENT(VexaPluginStarter)
 protected:
  void OnCreate() override;
};
