#pragma once
// The massage tables of a level: what visitor generation asks about the
// shown tables, and the level's finishing price.

#include <cstdint>
#include <limits>
#include <vector>

#include "spa/BasePlaceManager.h"
#include "data/IconsInfo.h"
#include "utility/SingleInstance.h"

namespace Spa {

// Instance(): the manager of the level that was set up last.
class Tables : public BasePlaceManager, public Utility::SingleInstance<Tables> {
  ENGINE_COMPONENT(Tables)
 public:
  std::int64_t LevelPrice = 800;  // price of finishing the level

  void ReStart() { OnCreate(); }

  // A new list of the distinct preferences of the shown tables, in list
  // order of first occurrence (None when a plain table is shown).
  static std::vector<Treatment::IconsInfo::EPreference> availablePreferences();
  // The same into a caller's buffer (cleared first), allocation-free once warm.
  static void AvailablePreferences(std::vector<Treatment::IconsInfo::EPreference>& out);
  // (unlocked perk tables / unlocked tables) x 0.6 in single precision; not a
  // number with no unlocked table, so no visitor draws a table preference.
  static float PerkProbability();
  // LevelPrice, or the largest 64-bit value without a Tables instance.
  static std::int64_t GetLevelPrice();
  static bool IsAllUnlocked();

 protected:
  void OnCreate() override {
    RegisterInstance();
    BasePlaceManager::OnCreate();
  }

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    BasePlaceManager::VisitFields(v);
    v("LevelPrice", LevelPrice);
  }
};

}  // namespace Spa
