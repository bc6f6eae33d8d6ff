#pragma once
// The rate-us prompt's persisted state. A value record: the profile hands out
// copies, so a caller changes it by read, modify, write.

#include <cstdint>

namespace Data::RateUs {

struct RateUsData {
  bool RateUsDeniedCompletely = false;  // rate button pressed: never shown automatically again
  bool RateUsFirstCancel = false;       // first cancel of an automatic prompt seen
  bool RateUsSecondCancel = false;      // a later cancel of an automatic prompt seen
  std::int32_t RateUsLevels = 0;        // compared with the show rules' level thresholds; 0 at each cancel
  std::int32_t RateUsSessionsPlayed = 0;  // level loads counted for the prompt
  std::int64_t LastCancelTime = 0;      // Unix seconds (UTC) of the last automatic-prompt cancel

  bool operator==(const RateUsData&) const = default;
};

}  // namespace Data::RateUs
