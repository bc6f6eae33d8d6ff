// The checks of the room as a whole, on the small test level with one thing
// changed: footprints that overlap, walls that cut places off, and the
// authoring advice (room between places, the camera's view) that warns but
// keeps the level playable.

#include "content/level/LevelLayoutCheck.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LevelTestText.h"
#include "content/level/LevelReader.h"

namespace {

using Content::LevelFile;
using Content::LevelProblem;
using leveltest::GoodLevelWith;
using leveltest::kGoodLevel;

std::string Joined(const std::vector<LevelProblem>& problems) {
  std::string text;
  for (const LevelProblem& p : problems) text += p.ToString() + "\n";
  return text;
}

struct Case {
  const char* what;
  const char* from;
  const char* to;
  bool good;             // the level still reads as good
  const char* problems;  // every problem, in text order
  const char* warnings;  // every warning, in text order
};

TEST(LevelLayoutCheck, ReportsEachFaultOfTheRoomAtItsPlaceInTheText) {
  const Case cases[] = {
      {"tables whose centres are 0.8 m apart still overlap: a table is 1 m wide", "\"position\": [2, 2]",
       "\"position\": [-1.2, 2]", false, "t.json:13:19: tables[1].position: overlaps Table 1\n", ""},
      {"a wall across the room cuts the tables off from the seats and the spawn", "\"walls\": []",
       R"("walls": [ { "center": [0, 0.2], "size": [8, 0.2] } ])", false,
       "t.json:4:12: walls: every table is cut off from the seats: no table's standing point can be walked to "
       "from a seat's\n"
       "t.json:12:5: tables[0].standingPoint: standing point (in the world) [-2, 0.7] cannot be walked to from "
       "the spawn\n"
       "t.json:13:5: tables[1].standingPoint: standing point (in the world) [2, 0.7] cannot be walked to from "
       "the spawn\n",
       ""},
      {"a wall just behind a table leaves no floor at its standing point", "\"walls\": []",
       R"("walls": [ { "center": [-2, 0.6], "size": [2, 0.4] } ])", false,
       "t.json:12:5: tables[0].standingPoint: standing point (in the world) [-2, 0.7] is too close to a wall or a "
       "place for a visitor to stand on\n",
       "t.json:12:19: tables[0].position: warning: stands 0.15 m from walls[0]; leave more than 0.30 m\n"},
      {"the exit walled in on every side", "\"walls\": []",
       R"("walls": [ { "center": [2, -4.4], "size": [1.6, 0.2] }, { "center": [2, -5.6], "size": [1.6, 0.2] },
                    { "center": [1.3, -5], "size": [0.2, 1.4] }, { "center": [2.7, -5], "size": [0.2, 1.4] } ])",
       false, "t.json:7:11: exit: exit [2, -5] is too close to a wall or a place for a visitor to stand on\n", ""},
      {"two seats 0.3 m apart: visitors squeeze, the level plays", "\"position\": [0, -2]", "\"position\": [-1, -2]",
       true, "",
       "t.json:9:19: seats[1].position: warning: only 0.30 m of floor from Seat 1; leave 1.20 m to walk between "
       "places\n"},
      {"a table in the far corner, partly off the portrait screen", "\"position\": [2, 2]",
       "\"position\": [3.4, 4.8]", true, "",
       "t.json:13:19: tables[1].position: warning: Table 2 is off the side of the screen from the level's camera\n"},
  };
  for (const Case& c : cases) {
    LevelFile level;
    std::vector<LevelProblem> problems;
    std::vector<LevelProblem> warnings;
    EXPECT_EQ(Content::ReadLevelText("t.json", GoodLevelWith(c.from, c.to), level, problems, &warnings), c.good)
        << c.what;
    EXPECT_EQ(Joined(problems), c.problems) << c.what;
    EXPECT_EQ(Joined(warnings), c.warnings) << c.what;
  }
}

TEST(LevelLayoutCheck, TheTestLevelAndTheWarningsAsidePassWithoutAWord) {
  LevelFile level;
  std::vector<LevelProblem> problems;
  std::vector<LevelProblem> warnings;
  ASSERT_TRUE(Content::ReadLevelText("t.json", kGoodLevel, level, problems, &warnings)) << Joined(problems);
  EXPECT_EQ(Joined(warnings), "");
  // Without a list for them, warnings are dropped and the reading is the same.
  std::vector<LevelProblem> unwarned;
  EXPECT_TRUE(Content::ReadLevelText("t.json", GoodLevelWith("\"position\": [0, -2]", "\"position\": [-1, -2]"), level,
                                     unwarned));
  EXPECT_TRUE(unwarned.empty()) << Joined(unwarned);
}

// A room check runs only on a level whose fields are sound: a broken floor
// is reported once, not again as unreachable standing points.
TEST(LevelLayoutCheck, AFieldProblemIsNotRepeatedAsAWalkingProblem) {
  LevelFile level;
  std::vector<LevelProblem> problems;
  EXPECT_FALSE(Content::ReadLevelText("t.json", GoodLevelWith("\"size\": [8, 12]", "\"size\": [8, \"12\"]"), level,
                                      problems));
  ASSERT_EQ(problems.size(), 1u) << Joined(problems);
  EXPECT_EQ(problems[0].path, "floor[0].size");
}

}  // namespace
