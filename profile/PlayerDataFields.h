#pragma once
// The persisted fields of the player records by name, in save-file order, so
// that the file mapping and the save inspector share one list.
//
// `visit(name, field)` is called once per field with a reference to it (const
// when the record is const); for the nested rate-us record it is called with
// the nested record itself, whose fields the visitor walks with ForEachField.

#include <concepts>
#include <type_traits>

#include "data/RateUsData.h"
#include "profile/PlayerData.h"

namespace Profile {

template <class Self, class Visit>
  requires std::same_as<std::remove_const_t<Self>, Data::RateUs::RateUsData>
void ForEachField(Self& d, Visit&& visit) {
  visit("RateUsDeniedCompletely", d.RateUsDeniedCompletely);
  visit("RateUsFirstCancel", d.RateUsFirstCancel);
  visit("RateUsSecondCancel", d.RateUsSecondCancel);
  visit("RateUsLevels", d.RateUsLevels);
  visit("RateUsSessionsPlayed", d.RateUsSessionsPlayed);
  visit("LastCancelTime", d.LastCancelTime);
}

template <class Self, class Visit>
  requires std::same_as<std::remove_const_t<Self>, PlayerData>
void ForEachField(Self& d, Visit&& visit) {
  visit("Version", d.Version);
  visit("CurrentLevel", d.CurrentLevel);
  visit("SoftCurrency", d.SoftCurrency);
  visit("VibroDisabled", d.VibroDisabled);
  visit("SoundDisabled", d.SoundDisabled);
  visit("RateUsData", d.RateUsData);
  visit("TotalSessionsPlayed", d.TotalSessionsPlayed);
  visit("TutorialIsDone", d.TutorialIsDone);
  visit("TutorialStep", d.TutorialStep);
  visit("UnlockedSeatsIndex", d.UnlockedSeatsIndex);
  visit("UnlockedTablesIndex", d.UnlockedTablesIndex);
}

}  // namespace Profile
