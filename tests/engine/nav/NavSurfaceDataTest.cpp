/*
 * Queries built surfaces for paths and nearest points. A path comes back as a list of corners
 * together with a result that tells a complete route from a partial one and from none. The tests
 * check that the legs stay clear of obstacles, what happens to the output arguments when a query
 * fails, and where a path ends if its goal cannot be reached.
 */
#include "engine/nav/NavSurfaceData.h"

#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTestRoom.h"

namespace {

using engine::NavPathResult;

// Sums the legs between neighbouring corners; an empty list or a single corner gives 0.
float Length(const std::vector<glm::vec3>& corners) {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

TEST(NavSurfaceData, PathsGoAroundObstaclesWithoutEnteringThem) {
  const engine::NavBuildInput input = navtest::RoomInput();
  const auto built = engine::NavMeshBuilder::Build(input);
  ASSERT_TRUE(built.surface) << built.error;

  struct Case {
    glm::vec3 from;
    glm::vec3 to;
  };
  const Case cases[] = {
      {navtest::kSpawn, {0.0f, 0.0f, 3.2f}},    // behind the middle table
      {navtest::kSpawn, {-3.5f, 0.0f, 6.0f}},   // far corner, past both rows
      {{-5.0f, 0.0f, 4.0f}, {4.0f, 0.0f, -7.0f}},  // diagonally across, to the doorway
  };
  std::vector<glm::vec3> corners;
  // Room for the longest path the surface returns, so the one vector can be reused by all cases
  // without growing.
  corners.reserve(engine::NavSurfaceData::kMaxCorners);
  for (const Case& c : cases) {
    ASSERT_EQ(built.surface->FindPath(c.from, c.to, corners), NavPathResult::Complete);
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross a row of places";
    // The ends are compared loosely because they are points on the mesh, which can differ a little
    // from the points asked for.
    EXPECT_LT(glm::distance(corners.front(), c.from), 0.15f);
    EXPECT_LT(glm::distance(corners.back(), c.to), 0.15f);
    for (std::size_t i = 1; i < corners.size(); ++i) {
      // Checks whole legs and not just corners, since two corners in the open can still have a box
      // between them.
      EXPECT_FALSE(navtest::SegmentCrossesObstacle(corners[i - 1], corners[i], input.obstacles))
          << "leg " << i << " ends at " << corners[i].x << ", " << corners[i].z;
    }
    EXPECT_GT(Length(corners), glm::distance(c.from, c.to));
  }
}

TEST(NavSurfaceData, ReportsPointsFarFromTheMeshAsHavingNoPath) {
  const auto built = engine::NavMeshBuilder::Build(navtest::RoomInput());
  ASSERT_TRUE(built.surface) << built.error;
  // Starts with a corner in the list to prove that a failed query empties it, so a caller reusing
  // the vector cannot follow an old path.
  std::vector<glm::vec3> corners{glm::vec3(1.0f)};
  EXPECT_EQ(built.surface->FindPath(navtest::kSpawn, {30.0f, 0.0f, 0.0f}, corners), NavPathResult::NoPath);
  EXPECT_TRUE(corners.empty());
  // The nearest-point query works the other way: on failure it leaves the output as it was, so
  // callers have to look at the return value.
  glm::vec3 untouched(7.0f);
  EXPECT_FALSE(built.surface->FindNearestPoint({0.0f, 0.0f, 30.0f}, untouched));
  EXPECT_EQ(untouched, glm::vec3(7.0f));
}

TEST(NavSurfaceData, LeadsAsCloseAsItCanToAnUnreachableIsland) {
  engine::NavBuildInput input;
  input.floors.push_back(navtest::Box({0.0f, -0.05f, 0.0f}, {4.0f, 0.1f, 4.0f}));
  input.floors.push_back(navtest::Box({0.0f, -0.05f, 5.0f}, {4.0f, 0.1f, 4.0f}));  // a 1 m gap between
  const auto built = engine::NavMeshBuilder::Build(input);
  ASSERT_TRUE(built.surface) << built.error;
  std::vector<glm::vec3> corners;
  // Partial, not NoPath: both ends are on the mesh, but the 1 m gap between z = 2 and z = 3
  // separates them.
  EXPECT_EQ(built.surface->FindPath({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, corners), NavPathResult::Partial);
  ASSERT_FALSE(corners.empty());
  // The near floor ends at z = 2 and the clearance takes off 0.3, so the last corner should be
  // near z = 1.7, with 0.2 allowed for cell rounding.
  EXPECT_NEAR(corners.back().z, 2.0f - 0.3f, 0.2f) << "ends at the near island's edge";
}

}  // namespace
