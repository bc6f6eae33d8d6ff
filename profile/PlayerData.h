#pragma once
// Everything the game remembers between runs. The declaration order is the
// member order of the save file; a default-constructed value is a new record.

#include <cstdint>

#include "data/RateUsData.h"

namespace Profile {

struct PlayerData {
  std::int32_t Version = 0;              // format version; raised to the current one on every load
  std::int32_t CurrentLevel = 0;         // levels completed so far (zero-based level counter)
  std::int64_t SoftCurrency = 0;         // coin balance
  bool VibroDisabled = false;            // player switched vibration off
  bool SoundDisabled = false;            // player switched sound off
  Data::RateUs::RateUsData RateUsData;   // rate-us prompt state
  std::int32_t TotalSessionsPlayed = 0;  // level loads ever
  bool TutorialIsDone = false;           // tutorial finished
  std::int32_t TutorialStep = 0;         // tutorial step reached
  std::int32_t UnlockedSeatsIndex = 0;   // waiting seats bought in the current level
  std::int32_t UnlockedTablesIndex = 0;  // massage tables bought in the current level

  bool operator==(const PlayerData&) const = default;
};

}  // namespace Profile
