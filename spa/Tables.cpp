/*
 * Answers questions about the current level's tables by walking the instance's placeList, skipping
 * entries that are gone or are not massage tables. Without an instance the answers are an empty
 * list, NaN, the largest price and false.
 */
#include "spa/Tables.h"

#include <algorithm>
#include <limits>

#include "spa/BasicMassageTable.h"
#include "spa/GlobalConstants.h"

using namespace Treatment;

namespace Spa {

void Tables::AvailablePreferences(std::vector<IconsInfo::EPreference>& out) {
  out.clear();
  Tables* tables = Instance();
  if (tables == nullptr) return;
  for (const auto& handle : tables->placeList) {
    auto* table = dynamic_cast<BasicMassageTable*>(handle.Get());
    // activeInHierarchy also needs the parents to be active, so tables under a hidden level offer
    // nothing; PerkProbability looks only at the table's own flag.
    if (table == nullptr || !table->sceneObject()->activeInHierarchy()) continue;
    if (std::find(out.begin(), out.end(), table->Preference()) == out.end()) out.push_back(table->Preference());
  }
}

std::vector<IconsInfo::EPreference> Tables::availablePreferences() {
  std::vector<IconsInfo::EPreference> list;
  AvailablePreferences(list);
  return list;
}

float Tables::PerkProbability() {
  Tables* tables = Instance();
  float unlocked = 0.0f, perks = 0.0f;
  if (tables != nullptr) {
    for (const auto& handle : tables->placeList) {
      auto* table = dynamic_cast<BasicMassageTable*>(handle.Get());
      if (table == nullptr || !table->sceneObject()->activeSelf()) continue;
      unlocked += 1.0f;
      // One perk table among four unlocked ones gives 0.25 x 0.6 = 0.15.
      if (table->IsPerk()) perks += 1.0f;
    }
  }
  return perks / unlocked * GlobalConstants::PerkAbsoluteProbability;  // 0 / 0 is NaN on purpose
}

std::int64_t Tables::GetLevelPrice() {
  Tables* tables = Instance();
  return tables != nullptr ? tables->LevelPrice : std::numeric_limits<std::int64_t>::max();
}

bool Tables::IsAllUnlocked() {
  Tables* tables = Instance();
  return tables != nullptr && tables->AllUnlocked();
}

}  // namespace Spa
