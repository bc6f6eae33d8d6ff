/*
 * Builds navigation meshes from floor and obstacle boxes and checks the result through
 * nearest-point queries, since the mesh itself is not inspected. A good build returns a surface
 * and an empty error; a refused one returns no surface and a message. The tests cover the
 * clearance kept around obstacles, floors that are turned, and a table of inputs that must be
 * refused. The shared test room serves as the valid input, and some refused cases are copies of it
 * with one thing spoiled.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/nav/NavTestRoom.h"

namespace {

using engine::NavBox;
using engine::NavBuildInput;
using engine::NavMeshBuilder;
using navtest::Box;

TEST(NavMeshBuilder, CutsObstacleFootprintsOutOfTheFloorWithTheAgentsClearance) {
  const NavBuildInput input = navtest::RoomInput();
  const auto result = NavMeshBuilder::Build(input);
  ASSERT_TRUE(result.surface) << result.error;
  EXPECT_TRUE(result.error.empty());

  // From the centre of each place the nearest walkable point lies outside the
  // place's footprint by about the agent radius (less one cell of rounding).
  for (const NavBox& place : navtest::Places()) {
    glm::vec3 nearest;
    // The query point is the centre of the box at floor height, which is not walkable, so the
    // answer is the closest point on the rim of the hole cut around it.
    ASSERT_TRUE(result.surface->FindNearestPoint({place.center.x, 0.0f, place.center.z}, nearest));
    // The second argument widens the footprint on all sides. Taking 0.1 off the radius allows for
    // the mesh edge being rounded to whole cells.
    EXPECT_FALSE(place.FootprintContains(nearest, input.settings.agentRadius - 0.1f))
        << "walkable point " << nearest.x << ", " << nearest.z << " is inside the clearance of the box at "
        << place.center.x << ", " << place.center.z;
  }
  // Open floor is walkable where it is, at floor height.
  glm::vec3 open;
  // Asks from half a metre above the floor: x and z must come back unchanged, while y drops to the
  // mesh, whose height is less exact.
  ASSERT_TRUE(result.surface->FindNearestPoint({-2.0f, 0.5f, 5.0f}, open));
  EXPECT_NEAR(open.x, -2.0f, 1e-3f);
  EXPECT_NEAR(open.z, 5.0f, 1e-3f);
  EXPECT_NEAR(open.y, 0.0f, 0.15f);
}

TEST(NavMeshBuilder, FollowsTheTurnOfARotatedFloor) {
  NavBuildInput input;
  const float quarter = std::acos(-1.0f) / 4.0f;
  input.floors.push_back(Box({0.0f, 0.0f, 0.0f}, {6.0f, 0.2f, 2.0f}, quarter));
  const auto result = NavMeshBuilder::Build(input);
  ASSERT_TRUE(result.surface) << result.error;

  // Two metres out along the floor's own x axis is on it; the same distance
  // along world x is well off its 2 m width.
  const glm::vec3 alongBox(2.0f * std::cos(quarter), 0.1f, -2.0f * std::sin(quarter));
  glm::vec3 nearest;
  ASSERT_TRUE(result.surface->FindNearestPoint(alongBox, nearest));
  EXPECT_LT(glm::distance(glm::vec2(nearest.x, nearest.z), glm::vec2(alongBox.x, alongBox.z)), 1e-3f);
  ASSERT_TRUE(result.surface->FindNearestPoint({2.0f, 0.1f, 0.0f}, nearest));
  // The point (2, 0) lies 2 * sin 45 = 1.41 m from the long axis, so 0.41 m beyond the half width
  // of 1 m. The agent's clearance moves the walkable edge further in, which takes the distance
  // past 0.5.
  EXPECT_GT(glm::distance(glm::vec2(nearest.x, nearest.z), glm::vec2(2.0f, 0.0f)), 0.5f);
}

TEST(NavMeshBuilder, RefusesBadInputWithAMessageInsteadOfAMesh) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    NavBuildInput input;
  };
  NavBuildInput room = navtest::RoomInput();
  std::vector<Case> cases;
  // A default input has no floors at all, so there is nothing to walk on.
  cases.push_back({"no floors", NavBuildInput{}});
  {
    NavBuildInput in;
    in.floors.push_back(Box({0, 0, 0}, {0.0f, 0.1f, 5.0f}));
    cases.push_back({"flat floor footprint", in});
  }
  {
    NavBuildInput in;
    in.floors.push_back(Box({0, 0, 0}, {5.0f, 0.1f, -5.0f}));
    cases.push_back({"negative floor size", in});
  }
  {
    NavBuildInput in;
    in.floors.push_back(Box({nan, 0, 0}, {5.0f, 0.1f, 5.0f}));
    cases.push_back({"floor position not a number", in});
  }
  {
    // Starts from the valid room, so that the spoiled obstacle is the sole reason to refuse.
    NavBuildInput in = room;
    in.obstacles.push_back(Box({0, 0, 0}, {1.0f, 1.0f, 1.0f}, nan));
    cases.push_back({"obstacle turn not a number", in});
  }
  {
    NavBuildInput in = room;
    in.obstacles.push_back(Box({0, 0, 0}, {-1.0f, 1.0f, 1.0f}));
    cases.push_back({"negative obstacle size", in});
  }
  {
    NavBuildInput in;
    // The extent counts in cells, so at a fine cell size 50 km a side makes a grid too big to
    // build. It must be refused before any such grid is set up.
    in.floors.push_back(Box({0, 0, 0}, {50000.0f, 0.1f, 50000.0f}));
    cases.push_back({"floor too large for the cell size", in});
  }
  {
    NavBuildInput in;
    in.floors.push_back(Box({0, 0, 0}, {4.0f, 0.1f, 4.0f}));
    // The obstacle is 5 m wide over a 4 m floor and stands from y = 0 to 2, so no walkable area is
    // left. Each box is valid by itself; the build fails on the outcome.
    in.obstacles.push_back(Box({0, 1, 0}, {5.0f, 2.0f, 5.0f}));
    cases.push_back({"floor covered by an obstacle", in});
  }
  {
    NavBuildInput in;
    // Clearance is taken off both sides, and 0.4 m is less than the agent's full width, so nothing
    // remains.
    in.floors.push_back(Box({0, 0, 0}, {0.4f, 0.1f, 0.4f}));
    cases.push_back({"floor narrower than the agent", in});
  }
  {
    NavBuildInput in = room;
    in.settings.cellSize = 0.0f;
    cases.push_back({"zero cell size", in});
  }
  for (const Case& c : cases) {
    const auto result = NavMeshBuilder::Build(c.input);
    EXPECT_FALSE(result.surface) << c.what;
    // The fixed prefix shows that the refusal carries a message meant for the log; the detail
    // after it is free to change.
    EXPECT_NE(result.error.find("navigation build failed: "), std::string::npos) << c.what << ": " << result.error;
  }
}

}  // namespace
