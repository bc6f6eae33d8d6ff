#include "analytics/NimbusSdk.h"

#include "engine/log/Log.h"

void NimbusCore::Setup() {
  ++_setupCount;
  engine::Log::Info("NimbusCore:: services started");
}

namespace NimbusGameProgression {

void FirebaseEvents::MissionStarted(std::int32_t missionID, const Params* /*additionalParams*/) {
  _started.push_back(missionID);
  engine::Log::Info("NimbusGameProgression:: mission started " + std::to_string(missionID));
}

void FirebaseEvents::MissionComplete(const Params* /*additionalParams*/) {
  ++_completed;
  engine::Log::Info("NimbusGameProgression:: mission complete");
}

}  // namespace NimbusGameProgression

void VexaPluginStarter::OnCreate() {
  engine::Log::Warning("NimbusCore.Setup()", this);
  NimbusCore::Setup();
}
