#include "engine/nav/NavTileCache.h"

#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/nav/NavTestRoom.h"

namespace {

using engine::NavBuildInput;
using engine::NavBuildResult;
using engine::NavMeshBuilder;
using engine::NavTileCache;

// Whether two meshes answer alike: the same polygon count, the same nearest
// points on a grid over the room and the same walk from the spawn point.
void ExpectSameMesh(const NavBuildResult& a, const NavBuildResult& b) {
  ASSERT_TRUE(a.surface) << a.error;
  ASSERT_TRUE(b.surface) << b.error;
  EXPECT_EQ(a.surface->PolygonCount(), b.surface->PolygonCount());
  for (float x = -5.75f; x < 6.0f; x += 0.5f) {
    for (float z = -7.75f; z < 8.0f; z += 0.5f) {
      glm::vec3 pa(0.0f), pb(0.0f);
      const bool fa = a.surface->FindNearestPoint({x, 0.0f, z}, pa);
      ASSERT_EQ(fa, b.surface->FindNearestPoint({x, 0.0f, z}, pb)) << x << ", " << z;
      if (fa) {
        EXPECT_EQ(pa, pb) << x << ", " << z;
      }
    }
  }
  std::vector<glm::vec3> ca, cb;
  EXPECT_EQ(a.surface->FindPath(navtest::kSpawn, {0.0f, 0.0f, 6.5f}, ca),
            b.surface->FindPath(navtest::kSpawn, {0.0f, 0.0f, 6.5f}, cb));
  EXPECT_EQ(ca, cb);
}

TEST(NavTileCache, ShowingOnePlaceRebuildsOnlyTheTilesItReachesAndALayoutSeenBeforeNone) {
  NavBuildInput before = navtest::RoomInput();
  NavBuildInput after = before;
  after.obstacles.push_back(navtest::Box({-2.0f, 0.4f, 5.0f}, {2.0f, 0.8f, 0.9f}, 0.3f));

  NavTileCache cache;
  NavBuildResult first = cache.Build(before);
  ASSERT_TRUE(first.surface) << first.error;
  ASSERT_GT(cache.TileCount(), 8u) << "the room must span several tiles for this test to mean anything";
  EXPECT_EQ(cache.TilesBuiltLastTime(), cache.TileCount()) << "the first build does every tile";

  NavBuildResult same = cache.Build(before);
  EXPECT_EQ(cache.TilesBuiltLastTime(), 0u) << "nothing changed";
  ASSERT_TRUE(same.surface);
  EXPECT_NE(same.surface->Id(), first.surface->Id()) << "still a mesh of its own";
  ExpectSameMesh(same, first);

  NavBuildResult bought = cache.Build(after);
  EXPECT_GT(cache.TilesBuiltLastTime(), 0u);
  EXPECT_LE(cache.TilesBuiltLastTime(), 6u) << "a 2 m table reaches a few tiles, not the room";
  ExpectSameMesh(bought, NavMeshBuilder::Build(after));

  // A second purchase next to it, then the layout of the first purchase
  // again (the levels loop): its tiles come from the build that made them.
  NavBuildInput twice = after;
  twice.obstacles.push_back(navtest::Box({-2.0f, 0.4f, 3.6f}, {2.0f, 0.8f, 0.9f}));
  ExpectSameMesh(cache.Build(twice), NavMeshBuilder::Build(twice));
  EXPECT_GT(cache.TilesBuiltLastTime(), 0u);
  NavBuildResult again = cache.Build(after);
  EXPECT_EQ(cache.TilesBuiltLastTime(), 0u);
  ExpectSameMesh(again, bought);

  // Hidden again (a level shown afresh): every tile comes from its first build.
  NavBuildResult back = cache.Build(before);
  EXPECT_EQ(cache.TilesBuiltLastTime(), 0u);
  ExpectSameMesh(back, first);
}

TEST(NavTileCache, NewSettingsOrAFailedBuildMakeTheNextBuildDoEveryTile) {
  NavBuildInput input = navtest::RoomInput();
  NavTileCache cache;
  ASSERT_TRUE(cache.Build(input).surface);

  input.settings.agentRadius = 0.25f;
  NavBuildResult wider = cache.Build(input);
  EXPECT_EQ(cache.TilesBuiltLastTime(), cache.TileCount());
  ExpectSameMesh(wider, NavMeshBuilder::Build(input));

  NavBuildInput covered = input;
  covered.obstacles.push_back(navtest::Box({0.0f, 1.0f, 0.0f}, {13.0f, 2.0f, 17.0f}));
  const NavBuildResult refused = cache.Build(covered);
  EXPECT_FALSE(refused.surface);
  EXPECT_NE(refused.error.find("nothing is walkable"), std::string::npos) << refused.error;

  ExpectSameMesh(cache.Build(input), wider);
  EXPECT_EQ(cache.TilesBuiltLastTime(), cache.TileCount());
}

}  // namespace
