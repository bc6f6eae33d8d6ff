#pragma once
// The treatment preference shared by visitors and tables, and the record that
// ties a preference to its two icons.

#include <cstdint>
#include <string>
#include <string_view>

struct IconsInfo {
  // Stored as a signed 32-bit integer.
  enum class EPreference : std::int32_t {
    None = 0,           // visitor: accepts any table; table: a plain table
    Aromaterapy = 1,
    Feet_Massage = 2,   // the visitor sits instead of lying down
    Head_Massage = 3,
    Honey_Massage = 4,
    Vip = 5,            // visitor only: accepts any table, pays the most
  };

  EPreference Preference = EPreference::None;
  std::string SmallIcon;  // sprite of the small indicator over a visitor
  std::string BigIcon;    // sprite of the big badge over a table
};

// The enumerator's name, as log texts and level files spell it.
std::string_view ToString(IconsInfo::EPreference preference);
// Parses an enumerator name; false for anything else.
bool TryParsePreference(std::string_view name, IconsInfo::EPreference& out);
