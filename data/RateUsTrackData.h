#pragma once
// The outcome of one showing of the rate-us prompt (payload of
// Hub::TrackRateUs), for analytics.

#include <cstdint>
#include <string>

namespace Data::Analytics {

struct RateUsTrackData {
  // "auto_condition_met" when opened on the way back to the lobby,
  // "user_action" otherwise.
  std::string ShowReason;
  // Stars chosen (1 to 5) when rated; 0 when the prompt was cancelled.
  std::int32_t RateResult = 0;
};

}  // namespace Data::Analytics
