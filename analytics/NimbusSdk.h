#pragma once
// The publisher's services SDK as far as the game uses it: start-up and the
// two progression events. The desktop build has no publisher backend, so the
// calls are logged (and remembered, for tests and the run report); none can
// fail or block.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class NimbusCore {
 public:
  static void Setup();
  static int SetupCount();
};

namespace NimbusGameProgression {
class FirebaseEvents {
 public:
  using Params = std::map<std::string, std::string>;
  // `missionID` is the 1-based level number.
  static void MissionStarted(std::int32_t missionID, const Params* additionalParams);
  static void MissionComplete(const Params* additionalParams);

  static const std::vector<std::int32_t>& StartedMissions();
  static int CompletedMissions();
};
}  // namespace NimbusGameProgression

// Starts the SDK when created.
class VexaPluginStarter : public engine::Component {
  ENGINE_COMPONENT(VexaPluginStarter)
 protected:
  void OnCreate() override;
};
