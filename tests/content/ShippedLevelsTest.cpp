// The levels that ship in content/levels: valid, playable and walkable.

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "content/level/LevelFiles.h"
#include "content/level/LevelGeometry.h"
#include "content/level/LevelLayoutCheck.h"
#include "content/level/LevelReader.h"
#include "engine/nav/NavMeshBuilder.h"

using namespace Treatment;

namespace {

using Content::LevelFile;
using EPreference = IconsInfo::EPreference;

// The free floor an author must leave between places: the shipped levels
// keep to the validator's advice, not only to its rules.
constexpr float kMinGap = Content::LevelLayoutCheck::kMinGap;
using Content::kSeatFootprint;
using Content::kTableFootprint;

// Reads the files in the order they are listed. A file that fails to read is reported with its
// problems joined into one message, and its level is still added, so the result has one entry per
// path. The checks that compare counts or take the front level rely on that.
std::vector<LevelFile> ShippedLevels() {
  std::vector<LevelFile> levels;
  for (const std::string& path : Content::ListLevelFiles(std::string(SPA_CONTENT_DIR) + "/levels")) {
    LevelFile level;
    std::vector<Content::LevelProblem> problems;
    const bool good = Content::ReadLevelFile(path, level, problems);
    std::string text;
    for (const auto& p : problems) text += p.ToString() + "\n";
    EXPECT_TRUE(good) << text;
    levels.push_back(level);
  }
  return levels;
}

// Pairs a shape with the name of its place, so a failed check on two shapes can say which two they
// were.
struct Footprint {
  std::string name;
  Content::Footprint shape;
};

// Seats come first, then tables, in file order; walls are left out because the gap test holds them
// to another limit. Free and locked places are treated alike, so the layout is judged with
// everything bought.
std::vector<Footprint> Places(const LevelFile& level) {
  std::vector<Footprint> places;
  for (const auto& s : level.seats) places.push_back({s.name, Content::MakeFootprint(s.position, s.heading, kSeatFootprint)});
  for (const auto& t : level.tables) {
    places.push_back({t.name, Content::MakeFootprint(t.position, t.heading, kTableFootprint)});
  }
  return places;
}

float Gap(const Footprint& a, const Footprint& b) { return Content::FootprintGap(a.shape, b.shape); }

TEST(ShippedLevels, AtLeastThreeLevelsAreShippedAndEveryOnePassesTheValidator) {
  const auto paths = Content::ListLevelFiles(std::string(SPA_CONTENT_DIR) + "/levels");
  ASSERT_GE(paths.size(), 3u);
  std::ostringstream out;
  EXPECT_EQ(Content::ValidateLevelFiles(paths, out), 0) << out.str();
  // The validator can return 0 and still write advice to the stream, so the output must be empty
  // as well.
  EXPECT_EQ(out.str(), "") << "no warnings either";
  // A set drops duplicates: three files named A, B and B leave two names against three paths, and
  // the check fails.
  std::set<std::string> names;
  for (const LevelFile& level : ShippedLevels()) names.insert(level.name);
  EXPECT_EQ(names.size(), paths.size()) << "two levels share a name";
}

TEST(ShippedLevels, TheFirstLevelSellsItsPlacesAtTheAgreedPrices) {
  const auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  // Which level is first depends on the order of the file listing, not on anything inside the
  // level.
  const LevelFile& first = levels.front();
  EXPECT_EQ(first.levelPrice, 600);
  // These two must stop the test, because the loops below index places 0 to 3 without another
  // check.
  ASSERT_EQ(first.seats.size(), 4u);
  ASSERT_EQ(first.tables.size(), 4u);
  // The price of 0 goes with the one free seat. The other three add up to 290, and the locked
  // tables further down to 640.
  const int seatPrices[] = {0, 40, 90, 160};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(first.seats[i].free, i == 0) << first.seats[i].name;
    EXPECT_EQ(first.seats[i].price, seatPrices[i]) << first.seats[i].name;
  }
  const EPreference kinds[] = {EPreference::None, EPreference::Aromaterapy, EPreference::None,
                               EPreference::Feet_Massage};
  const int tablePrices[] = {0, 120, 200, 320};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(first.tables[i].free, i == 0) << first.tables[i].name;
    EXPECT_EQ(first.tables[i].preference, kinds[i]) << first.tables[i].name;
    EXPECT_EQ(first.tables[i].price, tablePrices[i]) << first.tables[i].name;
  }
}

TEST(ShippedLevels, LaterLevelsGrowAndTogetherOfferEveryTreatment) {
  const auto levels = ShippedLevels();
  ASSERT_GE(levels.size(), 3u);
  std::set<EPreference> offered;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The first level's treatments count towards the full set too, so this comes before the skip
    // below.
    for (const auto& table : levels[i].tables) offered.insert(table.preference);
    // The first level has no level before it to compare with, and its four seats and four tables
    // would fail the minimum of five.
    if (i == 0) continue;
    EXPECT_GT(levels[i].levelPrice, levels[i - 1].levelPrice) << levels[i].name;
    EXPECT_GE(levels[i].seats.size(), 5u) << levels[i].name;
    EXPECT_GE(levels[i].tables.size(), 5u) << levels[i].name;
    // Locked places get dearer down the list.
    for (std::size_t t = 1; t < levels[i].tables.size(); ++t) {
      EXPECT_GT(levels[i].tables[t].price, levels[i].tables[t - 1].price) << levels[i].tables[t].name;
    }
  }
  // Equality works both ways: a treatment that no level offers fails, and so does a preference
  // outside these five.
  EXPECT_EQ(offered, (std::set<EPreference>{EPreference::None, EPreference::Aromaterapy, EPreference::Feet_Massage,
                                            EPreference::Head_Massage, EPreference::Honey_Massage}));
}

TEST(ShippedLevels, PlacesLeaveRoomToWalkBetweenThemAndStandClearOfWalls) {
  for (const LevelFile& level : ShippedLevels()) {
    const auto places = Places(level);
    std::vector<Footprint> walls;
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
      const auto& w = level.walls[i];
      // Walls are named by their place in the list, counted from one, so "Wall 1" is walls[0].
      walls.push_back({"Wall " + std::to_string(i + 1), Content::MakeFootprint(w)});
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
      // Starting at i + 1 takes each pair once and never measures a place against itself; 8 places
      // make 28 pairs.
      for (std::size_t j = i + 1; j < places.size(); ++j) {
        // The small allowance is for float rounding: places set exactly kMinGap apart may measure
        // a hair less once they are turned.
        EXPECT_GE(Gap(places[i], places[j]), kMinGap - 1e-3f)
            << level.name << ": " << places[i].name << " and " << places[j].name;
      }
      for (const Footprint& wall : walls) {
        // Walls have a fixed limit of their own, and a gap of exactly 0.3 fails.
        EXPECT_GT(Gap(places[i], wall), 0.3f) << level.name << ": " << places[i].name << " and " << wall.name;
      }
    }
  }
}

// The real navigation builder, with every place shown: a visitor must reach
// every standing point from the spawn, and the exit.
TEST(ShippedLevels, EveryStandingPointAndTheExitCanBeWalkedToFromTheSpawn) {
  for (const LevelFile& level : ShippedLevels()) {
    engine::NavBuildInput input;
    for (const auto& f : level.floors) {
      // The slab is 0.1 thick and centred at -0.05, so its top lies at height 0, where the paths
      // start and end. A level's flat y becomes the world's z, here and in all the boxes below.
      input.floors.push_back({{f.center.x, -0.05f, f.center.y}, {f.size.x, 0.1f, f.size.y}, glm::radians(f.yaw)});
    }
    for (const auto& w : level.walls) {
      // Centring the box at half its height stands it on the floor: a wall 3 high is centred at
      // 1.5 and runs from 0 to 3.
      input.obstacles.push_back({{w.center.x, 0.5f * w.height, w.center.y}, {w.size.x, w.height, w.size.y},
                                 glm::radians(w.yaw)});
    }
    for (const auto& s : level.seats) {
      // Locked seats block the way like free ones, so the walk is tested in the most crowded state
      // of the level. The box runs from 0 to 1.
      input.obstacles.push_back({{s.position.x, 0.5f, s.position.y}, {kSeatFootprint.x, 1.0f, kSeatFootprint.y},
                                 glm::radians(s.heading)});
    }
    for (const auto& t : level.tables) {
      input.obstacles.push_back({{t.position.x, 0.45f, t.position.y}, {kTableFootprint.x, 0.9f, kTableFootprint.y},
                                 glm::radians(t.heading)});
    }
    const auto built = engine::NavMeshBuilder::Build(input);
    // The surface is dereferenced for every goal below, so a failed build has to end the test
    // here, with the builder's own error.
    ASSERT_TRUE(built.surface) << level.name << ": " << built.error;

    struct Goal {
      std::string name;
      glm::vec2 point;
    };
    std::vector<Goal> goals{{"exit", level.exit}};
    for (const auto& s : level.seats) {
      // A standing point is stored relative to its place, so it has to be turned and moved with
      // the place before it can be a goal.
      goals.push_back({s.name, Content::LocalToWorld(s.position, s.heading, s.standingPoint)});
    }
    for (const auto& t : level.tables) {
      goals.push_back({t.name, Content::LocalToWorld(t.position, t.heading, t.standingPoint)});
    }
    const glm::vec3 spawn{level.spawn.x, 0.0f, level.spawn.y};
    std::vector<glm::vec3> corners;
    for (const Goal& goal : goals) {
      const glm::vec3 end{goal.point.x, 0.0f, goal.point.y};
      // A path that stops short of the goal is not Complete and fails here, before the last corner
      // is read below.
      ASSERT_EQ(built.surface->FindPath(spawn, end, corners), engine::NavPathResult::Complete)
          << level.name << ": " << goal.name;
      // The standing points sit just beyond their place, inside the agent's
      // clearance; the walk ends at the nearest point the agent can stand on.
      EXPECT_LT(glm::distance(glm::vec2(corners.back().x, corners.back().z), goal.point), 0.35f)
          << level.name << ": " << goal.name;
    }
  }
}

// A portrait phone screen, 9:16, from each level's own camera.
TEST(ShippedLevels, EveryPlaceAndTheSpawnAndExitAreInTheCamerasView) {
  for (const LevelFile& level : ShippedLevels()) {
    const glm::mat4 view = glm::lookAt(level.camera.position, level.camera.lookAt, glm::vec3(0, 1, 0));
    // The field of view is the vertical one, and the 9:16 shape narrows it sideways: 60 degrees up
    // and down leaves about 36 across. Wide layouts therefore meet the side limit first.
    const glm::mat4 projection = glm::perspective(glm::radians(level.camera.fieldOfView), 9.0f / 16.0f, 0.1f, 200.0f);
    std::vector<std::pair<std::string, glm::vec3>> points{{"spawn", {level.spawn.x, 1.8f, level.spawn.y}},
                                                          {"exit", {level.exit.x, 1.8f, level.exit.y}}};
    for (const Footprint& place : Places(level)) {
      // Each corner is tested on the floor and 1.0 above it, since a raised point lands elsewhere
      // on the screen than the floor below it.
      for (const glm::vec2 c : place.shape.corners) {
        points.push_back({place.name, {c.x, 0.0f, c.y}});
        points.push_back({place.name, {c.x, 1.0f, c.y}});
      }
    }
    for (const auto& [name, point] : points) {
      const glm::vec4 clip = projection * view * glm::vec4(point, 1.0f);
      // A point behind the camera has a negative w, and dividing by it would flip the signs and
      // could bring the point back into range. This check must come before the divisions.
      ASSERT_GT(clip.w, 0.0f) << level.name << ": " << name;
      // The screen spans -1 to 1 after the division, so 0.95 keeps a margin of 2.5% of the width
      // at each side, 27 pixels on a screen 1080 wide.
      EXPECT_LE(std::abs(clip.x / clip.w), 0.95f) << level.name << ": " << name << " is off the side of the screen";
      EXPECT_LE(std::abs(clip.y / clip.w), 0.95f) << level.name << ": " << name << " is off the top or bottom";
    }
  }
}

}  // namespace
