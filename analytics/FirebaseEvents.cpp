#include "analytics/FirebaseEvents.h"

#include "engine/log/Log.h"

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
