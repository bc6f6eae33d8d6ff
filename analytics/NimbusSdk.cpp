/*
 * Setup and the mission calls write to one SdkCalls record held by the current world, and the
 * query functions read it back. VexaPluginStarter triggers Setup when it is created.
 */
#include "analytics/NimbusSdk.h"

#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace {
// What the SDK was asked, per world, for tests and the run report.
struct SdkCalls {
  int setups = 0;
  // In call order; a mission started twice appears twice.
  std::vector<std::int32_t> started;
  int completed = 0;
};

SdkCalls& Calls() { return engine::World::Current().Get<SdkCalls>(); }
}  // namespace

int NimbusCore::SetupCount() { return Calls().setups; }

void NimbusCore::Setup() {
  ++Calls().setups;
  engine::Log::Info("NimbusCore:: services started");
}

namespace NimbusGameProgression {

// Refers to the live list, so a later MissionStarted shows up in it and may invalidate iterators
// held by the caller.
const std::vector<std::int32_t>& FirebaseEvents::StartedMissions() { return Calls().started; }
int FirebaseEvents::CompletedMissions() { return Calls().completed; }

void FirebaseEvents::MissionStarted(std::int32_t missionID, const Params* /*additionalParams*/) {
  Calls().started.push_back(missionID);
  engine::Log::Info("NimbusGameProgression:: mission started " + std::to_string(missionID));
}

void FirebaseEvents::MissionComplete(const Params* /*additionalParams*/) {
  ++Calls().completed;
  engine::Log::Info("NimbusGameProgression:: mission complete");
}

}  // namespace NimbusGameProgression

void VexaPluginStarter::OnCreate() {
  engine::Log::Warning("NimbusCore.Setup()", this);
  NimbusCore::Setup();
}
