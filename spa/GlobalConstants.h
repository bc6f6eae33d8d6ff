#pragma once
// The game's tuning values for visitor timing and rewards. Fixed at compile
// time; nothing changes them while the game runs.

#include <array>

#include "data/IconsInfo.h"

namespace Spa {

class GlobalConstants {
 public:
  static constexpr float VisitorSpawnInterval = 4.0f;     // s a seat rests after its visitor left
  static constexpr float DefaultMassageDuration = 18.0f;  // s of one treatment on a table
  static constexpr float DefaultWaitingDuration = 7.0f;   // s of the visible patience countdown
  static constexpr float PriorTimerDuration = 5.0f;       // s on a seat before the countdown shows
  static constexpr float VipChance = 0.08f;               // chance that a visitor is made Vip
  static constexpr float PerkAbsoluteProbability = 0.6f;  // preference chance when every table is a perk

  // Reward factor per preference, indexed by the enumeration's value. Single
  // precision on purpose: rewards are multiplied as floats and truncated.
  static constexpr std::array<float, 6> preferenceMultipliers = {1.0f, 1.8f, 2.4f, 2.8f, 3.4f, 5.0f};

  // The factor for `preference`; never misses: a value outside the
  // enumeration (bad data) gets the plain factor 1.
  static constexpr float PreferenceMultiplier(Treatment::IconsInfo::EPreference preference) {
    const auto index = static_cast<int>(preference);
    if (index < 0 || index >= static_cast<int>(preferenceMultipliers.size())) return 1.0f;
    return preferenceMultipliers[static_cast<std::size_t>(index)];
  }

  // True when a visitor wanting `visitorPreference` may be sent to a table
  // offering `tablePreference`: None and Vip visitors take any table, the
  // others only a table of exactly their kind.
  static constexpr bool IsCompatible(Treatment::IconsInfo::EPreference visitorPreference,
                                     Treatment::IconsInfo::EPreference tablePreference) {
    using P = Treatment::IconsInfo::EPreference;
    if (visitorPreference == P::None || visitorPreference == P::Vip) return true;
    return visitorPreference == tablePreference;
  }
};

}  // namespace Spa
