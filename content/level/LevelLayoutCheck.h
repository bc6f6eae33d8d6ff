#pragma once
// The checks of a level that look at the room as a whole: the places' room
// on the floor, whether a visitor can walk to each of them, and whether the
// player can see them. They run only on a level whose fields are all sound
// (the walk needs a navigation surface built from them) and report through
// the same reader, so an author sees FILE:LINE:COLUMN like every other
// problem.

#include "content/level/LevelFieldReader.h"
#include "content/level/LevelFile.h"

namespace Content {

class LevelLayoutCheck {
 public:
  // Free floor an author should leave between two places, so that visitors
  // walk round them rather than squeeze; less is an authoring warning.
  static constexpr float kMinGap = 1.2f;
  // A place closer than this to a wall stands in it for the walking visitors.
  static constexpr float kMinWallGap = 0.3f;
  // How far into the screen's edge a thing may come (normalised device
  // units) from the level's camera on the portrait 9:16 canvas.
  static constexpr float kScreenMargin = 0.95f;

  // Reports every problem of the room; `problems` is the reader's list, so
  // problems found before (which make the room checks moot) are seen.
  static void Check(const LevelFile& level, LevelFieldReader& fields);
};

}  // namespace Content
