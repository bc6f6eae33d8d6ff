/*
 * Converts preferences to names and back through one table, whose order must match the enumeration
 * because each value serves as an index.
 */
#include "spa/IconsInfo.h"

namespace {
constexpr std::string_view kNames[] = {"None", "Aromaterapy", "Feet_Massage", "Head_Massage", "Honey_Massage", "Vip"};
}

std::string_view ToString(IconsInfo::EPreference preference) {
  auto i = static_cast<std::int32_t>(preference);
  if (i < 0 || i > 5) return "Unknown";
  return kNames[i];
}

bool TryParsePreference(std::string_view name, IconsInfo::EPreference& out) {
  for (std::int32_t i = 0; i < 6; ++i) {
    if (kNames[i] == name) {
      out = static_cast<IconsInfo::EPreference>(i);
      return true;
    }
  }
  // On failure `out` keeps the value it had.
  return false;
}
