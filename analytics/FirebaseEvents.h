#pragma once
// The publisher SDK's two progression events. The desktop build has no
// publisher backend, so the calls are logged (and remembered, for tests and
// the run report); neither can fail or block.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
