/*
 * Checks the flat geometry of levels: turning an offset by a heading, and testing whether a point
 * lies in a turned box. Points on the ground are two-component vectors whose second component is
 * the world's z, and headings are in degrees.
 */
#include "content/level/LevelGeometry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using Content::LevelBox;

// The builder turns places with glm::angleAxis about +y; the checks must put
// a standing point exactly where the builder will.
TEST(LevelGeometry, LocalToWorldTurnsOffsetsTheWayTheSceneTurnsObjects) {
  for (const float heading : {0.0f, 10.0f, 90.0f, 180.0f, 270.0f, -45.0f}) {
    for (const glm::vec2 offset : {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(0.3f, -1.3f)}) {
      const glm::quat turn = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
      const glm::vec3 scene = glm::vec3(2, 0, -3) + turn * glm::vec3(offset.x, 0, offset.y);
      const glm::vec2 ours = Content::LocalToWorld({2, -3}, heading, offset);
      EXPECT_NEAR(ours.x, scene.x, 1e-5f) << heading;
      EXPECT_NEAR(ours.y, scene.z, 1e-5f) << heading;
    }
  }
  // Heading 90 faces +x.
  const glm::vec2 ahead = Content::LocalToWorld({0, 0}, 90.0f, {0, 1});
  EXPECT_NEAR(ahead.x, 1.0f, 1e-6f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-6f);
}

TEST(LevelGeometry, BoxContainsPointsOnItsTurnedFootprintEdgesIncluded) {
  // Centred on [1, 1], the turned box covers x from 0 to 2 and z from -1 to 3. Unturned it would
  // cover x from -1 to 3 and z from 0 to 2, so [2.5, 1] and [1, -0.9] give the opposite answer if
  // the turn is ignored.
  const LevelBox box{{1, 1}, {4, 2}, 90.0f, 0.0f};  // turned: 2 wide along x, 4 deep along z
  struct Case {
    glm::vec2 point;
    bool inside;
  };
  for (const Case& c : {Case{{1, 1}, true}, Case{{1, 3}, true}, Case{{1, 3.01f}, false}, Case{{2, 1}, true},
                        Case{{2.01f, 1}, false}, Case{{2.5f, 1}, false}, Case{{1, -0.9f}, true}}) {
    EXPECT_EQ(Content::BoxContains(box, c.point), c.inside) << c.point.x << ", " << c.point.y;
  }
  // The point lies only in the second box, which spans 9.5 to 10.5 both ways, so the search must
  // go past the first.
  EXPECT_TRUE(Content::AnyBoxContains({box, LevelBox{{10, 10}, {1, 1}, 0, 0}}, {10.4f, 9.6f}));
  EXPECT_FALSE(Content::AnyBoxContains({}, {0, 0}));
}

}  // namespace
