/*
 * Rebuilds a level's navigation mesh and checks what is cut out of it, what survives a failed
 * rebuild, and which tiles are reused. Each test makes the room itself, changes floor or obstacle
 * objects in the scene, and then calls Rebuild, since the mesh follows such changes only when it
 * is rebuilt. The results are read through Data, LastError, the captured log and the tile counts.
 * The last test hands tiles from a destroyed level to its copy, so its order of clone, destroy,
 * flush and rebuild matters.
 */
#include "engine/nav/NavigationSurface.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/nav/NavTestScene.h"

namespace {

using engine::NavBox;
using engine::Scene;

class NavigationSurfaceTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Current().Clear(); }
  Scene& scene = Scene::Current();
};

// Whether the mesh keeps the agent's clearance around `box`.
bool Blocks(const engine::NavigationSurface& surface, const NavBox& box) {
  glm::vec3 nearest;
  // Asks for the walkable point nearest to the box's centre at floor height. If the box is cut
  // out, that point lies beyond its edge; if not, it lies at or near the centre. Finding no point
  // at all counts as blocked. The surface must already have a mesh, as Data is dereferenced.
  if (!surface.Data()->FindNearestPoint({box.center.x, 0.0f, box.center.z}, nearest)) return true;
  return !box.FootprintContains(nearest, 0.1f);
}

TEST_F(NavigationSurfaceTest, RebuildCutsOutOnlyTheShownObstaclesUnderItsObject) {
  navtest::RoomScene room = navtest::MakeRoomScene(scene);
  const NavBox locked = navtest::Box({-2.0f, 0.4f, 5.0f}, {2.0f, 0.8f, 0.9f}, 0.3f);
  engine::SceneObject* lockedTable = navtest::AddBoxObject<engine::NavObstacle>(scene, room.root, "locked", locked);
  lockedTable->SetActive(false);
  const NavBox elsewhere = navtest::Box({2.5f, 0.4f, 5.0f}, {1.0f, 0.8f, 1.0f});
  navtest::AddBoxObject<engine::NavObstacle>(scene, nullptr, "other level", elsewhere);
  const NavBox disabled = navtest::Box({-3.0f, 0.4f, -5.5f}, {1.0f, 0.8f, 1.0f});
  navtest::AddBoxObject<engine::NavObstacle>(scene, room.root, "disabled", disabled)
      ->GetComponent<engine::NavObstacle>()
      ->SetEnabled(false);

  ASSERT_TRUE(room.surface->Rebuild()) << room.surface->LastError();
  ASSERT_NE(room.surface->Data(), nullptr);
  // The room's own places show that Blocks does report cut-out boxes, which gives the three
  // negative checks below their meaning.
  for (const NavBox& place : navtest::Places()) EXPECT_TRUE(Blocks(*room.surface, place));
  EXPECT_FALSE(Blocks(*room.surface, locked)) << "a hidden place blocks nothing";
  EXPECT_FALSE(Blocks(*room.surface, elsewhere)) << "not under the surface's object";
  EXPECT_FALSE(Blocks(*room.surface, disabled)) << "a disabled obstacle blocks nothing";

  // A purchase shows the place; the rebuild cuts it out, turned as its object is.
  lockedTable->SetActive(true);
  // The id is copied before the rebuild, because the mesh it belongs to may be replaced.
  const std::uint64_t before = room.surface->Data()->Id();
  ASSERT_TRUE(room.surface->Rebuild()) << room.surface->LastError();
  EXPECT_NE(room.surface->Data()->Id(), before);
  EXPECT_TRUE(Blocks(*room.surface, locked));
  glm::vec3 nearest;
  // Past the ends of the turned box along world x, but inside an unturned one.
  ASSERT_TRUE(room.surface->Data()->FindNearestPoint({-2.0f + 0.95f, 0.0f, 5.0f + 0.4f}, nearest));
  EXPECT_FALSE(locked.FootprintContains(nearest)) << nearest.x << ", " << nearest.z;
}

TEST_F(NavigationSurfaceTest, AFailedRebuildKeepsThePreviousMeshAndSaysWhy) {
  engine::LogCapture log;
  navtest::RoomScene room = navtest::MakeRoomScene(scene);
  // With its one floor hidden the room has nothing to walk on. No mesh was built before, so Data
  // stays null after this failure.
  room.floor->SetActive(false);
  EXPECT_FALSE(room.surface->Rebuild());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no floor boxes"));
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_EQ(log.Entries().back().context, "level") << "the surface's object is the context";
  EXPECT_EQ(room.surface->Data(), nullptr);
  EXPECT_FALSE(room.surface->LastError().empty());

  room.floor->SetActive(true);
  ASSERT_TRUE(room.surface->Rebuild()) << room.surface->LastError();
  EXPECT_TRUE(room.surface->LastError().empty());
  const engine::NavSurfaceData* good = room.surface->Data();
  const std::uint64_t goodId = good->Id();

  // A floor box without width is invalid input, unlike the hidden floor above, which was simply
  // left out. The message names the box by its index, here 0.
  room.floor->GetComponent<engine::NavFloor>()->size.x = 0.0f;
  EXPECT_FALSE(room.surface->Rebuild());
  EXPECT_NE(room.surface->LastError().find("floor box 0"), std::string::npos) << room.surface->LastError();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "floor box 0"));
  // One error for each of the two failed rebuilds; the good one between them adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  // The same address and the same id together show that the old mesh was kept, not replaced or
  // rebuilt in place.
  ASSERT_EQ(room.surface->Data(), good);
  EXPECT_EQ(room.surface->Data()->Id(), goodId);
  glm::vec3 nearest;
  EXPECT_TRUE(good->FindNearestPoint(navtest::kSpawn, nearest)) << "the kept mesh still answers";

  // A copy of the level carries the settings, not the mesh, until it rebuilds.
  room.surface->settings.agentRadius = 0.25f;
  engine::SceneObject* copy = scene.Clone(*room.root, nullptr);
  auto* copied = copy->GetComponent<engine::NavigationSurface>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Data(), nullptr);
  EXPECT_EQ(copied->settings.agentRadius, 0.25f);
}

}  // namespace

namespace {

// A level copy that is destroyed leaves its tiles to the world: the next copy
// of the same layout builds only the tiles where it differs, and ends up with
// the mesh a build from nothing gives.
TEST_F(NavigationSurfaceTest, ANewCopyOfALayoutStartsFromTheTilesTheLastCopyLeft) {
  navtest::RoomScene room = navtest::MakeRoomScene(scene);
  const NavBox bought = navtest::Box({-2.0f, 0.4f, 5.0f}, {2.0f, 0.8f, 0.9f}, 0.3f);
  engine::SceneObject* table = navtest::AddBoxObject<engine::NavObstacle>(scene, room.root, "table", bought);
  ASSERT_TRUE(room.surface->Rebuild()) << room.surface->LastError();
  const std::size_t tiles = room.surface->Tiles().TileCount();
  // With more than 8 tiles in all, the limit of 6 built tiles further down proves that some were
  // reused.
  ASSERT_GT(tiles, 8u);

  table->SetActive(false);  // the template: the table not bought yet
  engine::SceneObject* copy = scene.Clone(*room.root, nullptr);
  scene.Destroy(room.root);
  // The old surface has to be gone before the copy rebuilds, since its tiles are left to others
  // only when it is destroyed.
  scene.FlushDestroyed();
  auto* surface = copy->GetComponent<engine::NavigationSurface>();
  ASSERT_TRUE(surface->Rebuild()) << surface->LastError();
  // The tiles left behind were built with the table standing, so those it touched do not fit this
  // copy and must be built again.
  EXPECT_GT(surface->Tiles().TilesBuiltLastTime(), 0u) << "the table is gone from this copy";
  EXPECT_LE(surface->Tiles().TilesBuiltLastTime(), 6u) << "only the table's tiles are new";

  // The first copy is still alive and keeps its tiles, so this one builds the full count. That
  // makes it the build from nothing against which the reused mesh is compared.
  engine::SceneObject* fresh = scene.Clone(*copy, nullptr);
  auto* freshSurface = fresh->GetComponent<engine::NavigationSurface>();
  ASSERT_TRUE(freshSurface->Rebuild());
  EXPECT_EQ(freshSurface->Tiles().TilesBuiltLastTime(), tiles) << "nothing was left for a second live copy";
  EXPECT_EQ(surface->Data()->PolygonCount(), freshSurface->Data()->PolygonCount());
  EXPECT_FALSE(Blocks(*surface, bought));
  EXPECT_FALSE(Blocks(*freshSurface, bought));
}

}  // namespace
