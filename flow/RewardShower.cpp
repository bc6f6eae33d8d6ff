/*
 * Writes the profile's balance at once and reports completion from a routine one frame later. The
 * reward amount is ignored, because the profile already supplies the total.
 */
#include "flow/RewardShower.h"

#include "profile/PlayerProfile.h"
#include "utility/StringCache.h"

namespace UI::Screens {

void BalanceRewardShower::ShowBalance(std::int64_t balance) {
  if (_counterText) _counterText->text = ::Utility::StringCache::CachedString(balance);
}

void BalanceRewardShower::ShowerReward(std::int32_t) {
  ++_showers;
  ShowBalance(Profile::PlayerProfile::SoftCurrency());
  StartRoutine(Finish());
}

engine::Routine BalanceRewardShower::Finish() {
  co_await engine::NextFrame();
  ShowerComplete.OnNext();
}

}  // namespace UI::Screens
