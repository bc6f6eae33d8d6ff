/*
 * Gives the reward factor for a preference and decides which tables suit a visitor.
 */
#include "spa/GlobalConstants.h"

float GlobalConstants::PreferenceMultiplier(IconsInfo::EPreference preference) {
  switch (preference) {
    case IconsInfo::EPreference::None: return 1.0f;
    case IconsInfo::EPreference::Aromaterapy: return 1.8f;
    case IconsInfo::EPreference::Feet_Massage: return 2.4f;
    case IconsInfo::EPreference::Head_Massage: return 2.8f;
    case IconsInfo::EPreference::Honey_Massage: return 3.4f;
    case IconsInfo::EPreference::Vip: return 5.0f;
  }
  return 1.0f;
}

bool GlobalConstants::IsCompatible(IconsInfo::EPreference visitor, IconsInfo::EPreference table) {
  if (visitor == IconsInfo::EPreference::None || visitor == IconsInfo::EPreference::Vip) return true;
  // The freedom of None is one-sided: a Feet_Massage visitor is refused at a table whose
  // preference is None.
  return visitor == table;
}
