#pragma once
// A request to open the rate-us prompt (payload of Hub::ShowRateUs).

namespace Data::RateUs {

struct RateUsRequest {
  // The player asked from the settings panel: open without the show rules.
  bool IsCalledFromSettings = false;
  // Closing (or skipping) the prompt must be followed by RequestLobbyTransition.
  bool ShouldTransitionToLobby = false;
};

}  // namespace Data::RateUs
