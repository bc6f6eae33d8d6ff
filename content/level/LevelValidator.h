#pragma once
// The checks that need more than one field: that the layout can be played
// (places on the floor, their footprints apart, free ones first, a look for
// every button), then the room as a whole (LevelLayoutCheck). Runs after decoding and skips fields that already failed,
// so one mistake is reported once.

#include "content/level/LevelFieldReader.h"
#include "content/level/LevelFile.h"

namespace Content {

class LevelValidator {
 public:
  // Reports every problem of `level` through `fields`, at the place in the
  // text of the field at fault.
  static void Check(const LevelFile& level, LevelFieldReader& fields);
};

}  // namespace Content
