/*
 * Turns a treatment preference into text, using its number as an index into a table of names.
 */
#include "data/IconsInfo.h"

#include <array>
#include <string_view>

namespace Treatment {

std::string ToString(IconsInfo::EPreference preference) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "None", "Aromaterapy", "Feet_Massage", "Head_Massage", "Honey_Massage", "Vip"};
  const auto index = static_cast<int32_t>(preference);
  // Checking both ends keeps 6 or -1 out of the table.
  if (index >= 0 && index < static_cast<int32_t>(kNames.size())) return std::string(kNames[index]);
  return std::to_string(index);
}

}  // namespace Treatment
