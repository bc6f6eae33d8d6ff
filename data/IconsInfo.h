#pragma once
// The treatment a visitor wants or a table offers, and the two icons that
// stand for it. Shared by the spa, the indicators and the level content.

#include <cstdint>
#include <string>

namespace Treatment {

struct IconsInfo {
  // Stored as a signed 32-bit number in content and saves; the values are fixed.
  enum class EPreference : int32_t {
    None = 0,           // visitor: any table; table: a plain table
    Aromaterapy = 1,
    Feet_Massage = 2,   // the visitor sits on the table instead of lying down
    Head_Massage = 3,
    Honey_Massage = 4,
    Vip = 5,            // visitor: any table, the highest reward
  };

  EPreference Preference = EPreference::None;  // what the icons stand for
  std::string SmallIcon;                       // sprite name over a visitor
  std::string BigIcon;                         // sprite name over a table; empty shows nothing
};

// The enumerator's own name ("Feet_Massage"), for log texts and object names;
// a value outside the enumeration gives its number, so bad data stays readable.
std::string ToString(IconsInfo::EPreference preference);

}  // namespace Treatment
