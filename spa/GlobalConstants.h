#pragma once
// The game's tuning values for visitor timing and rewards. Set once, never
// changed.

#include "spa/IconsInfo.h"

class GlobalConstants {
 public:
  static constexpr float VisitorSpawnInterval = 4.0f;     // seat pause after its visitor left, s
  static constexpr float DefaultMassageDuration = 18.0f;  // treatment length, s
  static constexpr float DefaultWaitingDuration = 7.0f;   // visible patience countdown, s
  static constexpr float PriorTimerDuration = 5.0f;       // wait on a seat before the countdown shows, s
  static constexpr float VipChance = 0.08f;               // chance that a visitor is VIP
  static constexpr float PerkAbsoluteProbability = 0.6f;  // table-preference chance when every table is a perk table

  // The reward multiplier of a preference; covers every value, never misses.
  static float PreferenceMultiplier(IconsInfo::EPreference preference);
  // A None or Vip visitor may go to any table; any other only to a table of
  // exactly its preference.
  static bool IsCompatible(IconsInfo::EPreference visitor, IconsInfo::EPreference table);
};
