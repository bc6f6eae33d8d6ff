/*
 * Walks agents over built meshes and with none, checking that they arrive exactly, keep to their
 * speed and stay out of obstacles. A test may place the agent with Warp, then plans with
 * SetDestination and steps it, directly or through Walk, which goes on until HasPath() turns false
 * or the frames run out. The mesh is handed to each call and owned by the test's build result,
 * which lets one test swap in a rebuilt mesh half way.
 */
#include "engine/nav/NavAgentState.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTestRoom.h"

namespace {

using engine::NavAgentState;
using engine::NavBox;
using engine::NavSurfaceData;

constexpr float kDt = 1.0f / 60.0f;

struct WalkLog {
  int frames = 0;
  float longestStep = 0.0f;
  bool enteredObstacle = false;
};

// Steps at 60 fps until the walk ends or `maxFrames` pass, watching that no
// step is longer than speed * dt and no position lies inside an obstacle.
WalkLog Walk(NavAgentState& agent, const NavSurfaceData* mesh, int maxFrames,
             const std::vector<NavBox>& obstacles = {}) {
  WalkLog log;
  // The frame limit turns an agent that never arrives into a failed check instead of an endless
  // loop.
  while (agent.HasPath() && log.frames < maxFrames) {
    const glm::vec3 before = agent.Position();
    agent.Step(kDt, mesh);
    ++log.frames;
    log.longestStep = std::fmax(log.longestStep, glm::distance(before, agent.Position()));
    // Once set, the flag stays set. Positions are looked at after each step, not between steps.
    for (const NavBox& o : obstacles) log.enteredObstacle |= o.FootprintContains(agent.Position());
  }
  return log;
}

TEST(NavAgentState, ReachesStandingExitAndSpawnPointsExactlyInTheFewestFrames) {
  const engine::NavBuildInput input = navtest::RoomInput();
  const auto built = engine::NavMeshBuilder::Build(input);
  ASSERT_TRUE(built.surface) << built.error;
  struct Case {
    const char* what;
    glm::vec3 from;
    glm::vec3 to;
    float tolerance;  // what the caller waits for
  };
  const Case cases[] = {
      {"spawn to the off-mesh standing point behind a table", navtest::kSpawn, navtest::kStandingPoint, 0.05f},
      {"standing point to the exit outside the floor", navtest::kStandingPoint, navtest::kExit, 0.01f},
      {"exit back to the spawn point", navtest::kExit, navtest::kSpawn, 0.01f},
  };
  for (const Case& c : cases) {
    NavAgentState agent;
    agent.speed = 2.0f;
    agent.Warp(c.from, built.surface.get());
    agent.SetDestination(c.to, built.surface.get());
    ASSERT_TRUE(agent.HasPath()) << c.what;
    // Read before walking, as it falls to 0 on the way. A 10 m plan at 2 m/s would take 10 / (2 /
    // 60) = 300 frames; the check below allows one more.
    const float planned = agent.RemainingDistance();
    const int fewest = static_cast<int>(std::ceil(planned / (agent.speed * kDt)));

    const WalkLog log = Walk(agent, built.surface.get(), 60 * 60, input.obstacles);
    EXPECT_FALSE(agent.HasPath()) << c.what;
    EXPECT_LE(glm::distance(agent.Position(), c.to), c.tolerance) << c.what;
    EXPECT_LT(glm::distance(agent.Position(), c.to), 1e-5f) << c.what << ": arrival is exact";
    EXPECT_LE(log.frames, fewest + 1) << c.what;
    EXPECT_LE(log.longestStep, agent.speed * kDt + 1e-5f) << c.what;
    EXPECT_FALSE(log.enteredObstacle) << c.what;
    EXPECT_GT(planned, glm::distance(c.from, c.to)) << c.what << ": went around, not through";
    EXPECT_EQ(agent.RemainingDistance(), 0.0f) << c.what;
  }
}

TEST(NavAgentState, LeavesAnObstacleItStandsInAndStillArrives) {
  const auto built = engine::NavMeshBuilder::Build(navtest::RoomInput());
  ASSERT_TRUE(built.surface) << built.error;
  NavAgentState agent;
  agent.Warp({0.0f, 0.0f, 2.0f}, built.surface.get());  // lying on the middle table
  agent.SetDestination(navtest::kExit, built.surface.get());
  ASSERT_GE(agent.CornersAhead().size(), 2u) << "steps off onto the mesh first, then walks";
  // No obstacles are passed: the agent starts inside one, so the walk out could set the flag.
  Walk(agent, built.surface.get(), 60 * 60);
  EXPECT_LT(glm::distance(agent.Position(), navtest::kExit), 1e-5f);
}

TEST(NavAgentState, NeverOvershootsAndHonoursTheStoppingDistance) {
  struct Case {
    float stoppingDistance;
    float dt;
    std::vector<float> expectedX;  // after each step
  };
  // At speed 2 with dt 1 the agent covers 2, then only the 1 that is left, then stays. A stopping
  // distance of 0.5 ends the same walk at 3 - 0.5 = 2.5, and 5 is more than the whole 3, so
  // nothing moves.
  const Case cases[] = {
      {0.0f, 1.0f, {2.0f, 3.0f, 3.0f}},
      {0.5f, 1.0f, {2.0f, 2.5f, 2.5f}},
      {0.0f, 0.25f, {0.5f, 1.0f, 1.5f}},
      {5.0f, 1.0f, {0.0f, 0.0f, 0.0f}},  // already within it: does not move
  };
  for (const Case& c : cases) {
    NavAgentState agent;
    agent.speed = 2.0f;
    agent.stoppingDistance = c.stoppingDistance;
    // There is no Warp, so the walk starts at the agent's initial position, the origin, and
    // without a mesh it runs straight along x.
    agent.SetDestination({3.0f, 0.0f, 0.0f}, nullptr);
    for (std::size_t i = 0; i < c.expectedX.size(); ++i) {
      agent.Step(c.dt, nullptr);
      EXPECT_FLOAT_EQ(agent.Position().x, c.expectedX[i]) << "stop " << c.stoppingDistance << " step " << i;
    }
    // An expected end of 1.5 marks the one case still under way after three steps; the others must
    // have dropped their path.
    EXPECT_FALSE(agent.HasPath() && c.expectedX.back() != 1.5f) << "stop " << c.stoppingDistance;
  }
}

TEST(NavAgentState, ReplansAroundAnObstacleAddedByARebuildWhileWalking) {
  engine::NavBuildInput input = navtest::RoomInput();
  auto before = engine::NavMeshBuilder::Build(input);
  ASSERT_TRUE(before.surface) << before.error;
  const glm::vec3 from{-4.5f, 0.0f, 5.0f};
  const glm::vec3 to{4.5f, 0.0f, 5.0f};
  NavAgentState agent;
  agent.speed = 2.0f;
  agent.Warp(from, before.surface.get());
  agent.SetDestination(to, before.surface.get());
  ASSERT_EQ(agent.CornersAhead().size(), 1u) << "open floor: straight to the end";
  // 30 frames at 2 m/s cover 1 m, to about x = -3.5, well short of the new table, whose near side
  // is at x = 0.55.
  Walk(agent, before.surface.get(), 30);
  ASSERT_TRUE(agent.HasPath());

  // A purchase shows a new table across the agent's line; the old mesh is
  // gone before the next step.
  const NavBox table = navtest::Box({1.0f, 0.4f, 5.0f}, {0.9f, 0.8f, 2.0f});
  input.obstacles.push_back(table);
  auto after = engine::NavMeshBuilder::Build(input);
  ASSERT_TRUE(after.surface) << after.error;
  // From here the agent must not touch the old mesh: its next Step gets a surface with another Id
  // and has to plan afresh from where it stands.
  before.surface.reset();

  const WalkLog log = Walk(agent, after.surface.get(), 60 * 60, {table});
  EXPECT_EQ(agent.PlannedOn(), after.surface->Id());
  EXPECT_FALSE(log.enteredObstacle);
  EXPECT_LT(glm::distance(agent.Position(), to), 1e-5f);
}

TEST(NavAgentState, WalksStraightWhereTheMeshHasNoWay) {
  engine::NavBuildInput input;
  // The first floor ends at z = 2 and the second begins at z = 3, so the 1 m gap makes the second
  // an island.
  input.floors.push_back(navtest::Box({0.0f, -0.05f, 0.0f}, {4.0f, 0.1f, 4.0f}));
  input.floors.push_back(navtest::Box({0.0f, -0.05f, 5.0f}, {4.0f, 0.1f, 4.0f}));
  const auto built = engine::NavMeshBuilder::Build(input);
  ASSERT_TRUE(built.surface) << built.error;
  struct Case {
    const char* what;
    const NavSurfaceData* mesh;
    glm::vec3 to;
    bool lacksPath;  // a mesh was there and had no whole way (worth a word in the log)
  };
  const Case cases[] = {
      {"onto an island the mesh cannot reach", built.surface.get(), {0.0f, 0.0f, 5.0f}, true},
      {"far off any mesh", built.surface.get(), {20.0f, 0.0f, 0.0f}, true},
      {"with no mesh at all", nullptr, {3.0f, 0.0f, -1.0f}, false},
      {"across its own floor", built.surface.get(), {1.0f, 0.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    NavAgentState agent;
    agent.Warp({0.0f, 0.0f, 0.0f}, c.mesh);
    agent.SetDestination(c.to, c.mesh);
    // Walking with no mesh does not count as lacking a path, so a caller can tell the two apart.
    // The agent must arrive exactly either way.
    EXPECT_EQ(agent.WalksStraightForWantOfAPath(), c.lacksPath) << c.what;
    Walk(agent, c.mesh, 60 * 60);
    EXPECT_FALSE(agent.HasPath()) << c.what;
    EXPECT_LT(glm::distance(agent.Position(), c.to), 1e-5f) << c.what;
  }
}

}  // namespace
