#pragma once
// The checks that need more than one field: that the layout can be played
// (places on the floor, apart from each other, free ones first, a look for
// every button). Runs after decoding and skips fields that already failed,
// so one mistake is reported once.

#include "content/level/LevelFieldReader.h"
#include "content/level/LevelFile.h"

namespace Content {

class LevelValidator {
 public:
  // Two places whose positions are closer than this stand in one another.
  static constexpr float kMinPlaceDistance = 0.5f;

  // Reports every problem of `level` through `fields`, at the place in the
  // text of the field at fault.
  static void Check(const LevelFile& level, LevelFieldReader& fields);
};

}  // namespace Content
