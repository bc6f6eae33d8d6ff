#include "analytics/FirebaseEvents.h"

#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace {
// The progression events the SDK was told of, per world, for tests and the run report.
struct SdkCalls {
  std::vector<std::int32_t> started;
  int completed = 0;
};

SdkCalls& Calls() { return engine::World::Current().Get<SdkCalls>(); }
}  // namespace

namespace NimbusGameProgression {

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
