/*
 * Creating the component logs a warning line, then calls NimbusCore::Setup.
 */
#include "analytics/VexaPluginStarter.h"

#include "analytics/NimbusCore.h"
#include "engine/log/Log.h"

void VexaPluginStarter::OnCreate() {
  engine::Log::Warning("NimbusCore.Setup()", this);
  NimbusCore::Setup();
}
