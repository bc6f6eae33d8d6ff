#pragma once
// Describes the level that was just generated (payload of
// Hub::LevelGenerationCompleted). A small value record, copied on delivery.

#include <cstdint>

#include "data/LevelData.h"

namespace Data::Levels {

struct LevelMetaData {
  // Index into the authored level list of the level data used; held at the
  // last index once the player's counter has passed the list.
  std::int32_t ActualLevelIndex = 0;
  // The player's zero-based level counter at generation; shown as + 1.
  std::int32_t VisualLevelIndex = 0;
  // The authored data of the level; not owned (assets live for the process).
  const ::Data::Levels::LevelData* LevelData = nullptr;

  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    v("ActualLevelIndex", ActualLevelIndex);
    v("VisualLevelIndex", VisualLevelIndex);
    v("LevelData", LevelData);
  }
};

}  // namespace Data::Levels
