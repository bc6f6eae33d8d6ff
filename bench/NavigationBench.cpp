// Navigation costs: rebuilding a room's surface (from nothing, and after one
// place is shown), planning one walk, and
// stepping 64 walking agents. Each result also reports `x_floor`, its time
// per operation over the time of one virtual call measured in the same run,
// so numbers compare across machines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/nav/NavAgentState.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSurface.h"
#include "support/AllocCounter.h"
#include "support/VirtualCallFloor.h"

namespace {

// --- The floor: one virtual call ----------------------------------------------

double FloorNanos() { return bench::VirtualCallNanos(); }

// Measures the yardstick on its own. Each iteration makes a batch of 1000 calls, so the loop's own
// cost is spread thin, and acc goes through DoNotOptimize so the calls can't be dropped.
void BM_Floor_VirtualCall(benchmark::State& state) {
  const bench::Callee& callee = bench::AddOneCallee();
  int acc = 0;
  for (auto _ : state) {
    acc += bench::CallLoop(callee, 1000);
    benchmark::DoNotOptimize(acc);
  }
  // kIsRate with kInvert turns the count into elapsed time per call. The 1000 here must match the
  // batch size given to CallLoop.
  state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Comes from the same helper that the other benchmarks divide by for x_floor, so it can be
  // compared with the counter above.
  state.counters["floor_ns"] = FloorNanos();
}
BENCHMARK(BM_Floor_VirtualCall);

// --- The room: 12 x 16 m, 5 walls, 15 places -----------------------------------

engine::NavBox Box(glm::vec3 center, glm::vec3 size, float yaw = 0.0f) {
  // size holds full extents, not half extents, and yaw is in radians about the vertical axis.
  engine::NavBox b;
  b.center = center;
  b.size = size;
  b.yaw = yaw;
  return b;
}

// Twenty boxes: five walls, nine seat-sized boxes and six table-sized ones. Each centre's y is
// half its height, so the boxes stand on y = 0. The two walls at z = -7.9 cover x from -6 to 3 and
// from 5 to 6, leaving a doorway 2 m wide between them.
std::vector<engine::NavBox> RoomObstacles() {
  std::vector<engine::NavBox> out = {
      Box({-5.9f, 1.5f, 0.0f}, {0.2f, 3.0f, 16.0f}), Box({5.9f, 1.5f, 0.0f}, {0.2f, 3.0f, 16.0f}),
      Box({0.0f, 1.5f, 7.9f}, {12.0f, 3.0f, 0.2f}), Box({-1.5f, 1.5f, -7.9f}, {9.0f, 3.0f, 0.2f}),
      Box({5.5f, 1.5f, -7.9f}, {1.0f, 3.0f, 0.2f})};
  // Centres are 1 m apart from x = -4 to 4, which leaves 0.4 m between unturned neighbours. The
  // yaw grows from 0 to 1.6, so box edges fall at many angles to the axes.
  for (int i = 0; i < 9; ++i) out.push_back(Box({-4.0f + i, 0.45f, -3.0f}, {0.6f, 0.9f, 0.6f}, 0.2f * i));
  for (int i = 0; i < 3; ++i) out.push_back(Box({-3.5f + 3.5f * i, 0.4f, 1.0f}, {2.0f, 0.8f, 0.9f}));
  for (int i = 0; i < 3; ++i) out.push_back(Box({-3.5f + 3.5f * i, 0.4f, 4.5f}, {2.0f, 0.8f, 0.9f}, 0.3f));
  return out;
}

// Borrowed pointers into the scene: don't use them after scene.Clear().
struct BenchRoom {
  engine::SceneObject* root = nullptr;
  engine::NavigationSurface* surface = nullptr;
};

// Lays out the same room as scene objects, with everything under the root that carries the
// surface. It doesn't build the surface; callers do that with Rebuild() so that they can choose
// what to time.
BenchRoom MakeRoom(engine::Scene& scene) {
  BenchRoom room;
  room.root = scene.CreateObject("level");
  room.surface = room.root->AddComponent<engine::NavigationSurface>();
  engine::SceneObject* floor = scene.CreateObject("floor", room.root);
  // The slab is 0.1 thick, so this centre puts its top at y = 0, where the obstacles stand.
  floor->localPosition = {0.0f, -0.05f, 0.0f};
  floor->AddComponent<engine::NavFloor>()->size = {12.0f, 0.1f, 16.0f};
  for (const engine::NavBox& box : RoomObstacles()) {
    engine::SceneObject* o = scene.CreateObject("obstacle", room.root);
    o->localPosition = box.center;
    o->localRotation = glm::angleAxis(box.yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    o->AddComponent<engine::NavObstacle>()->size = box.size;
  }
  return room;
}

// Averages the time summed by hand around the measured calls. The library's own time column covers
// the whole loop body, including the untimed preparation, so the counters use this instead. Call
// it after the loop, when iterations() is the final count.
double NanosPerIteration(const benchmark::State& state, std::chrono::steady_clock::duration spent) {
  return std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
}

// Goal: a rebuild of this room from nothing in at most 20 ms.
void BM_SurfaceRebuild_20Obstacles(benchmark::State& state) {
  engine::Scene& scene = engine::Scene::Current();
  BenchRoom room = MakeRoom(scene);
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    // Outside the timed part. Without it, every rebuild after the first would find its tiles
    // already built.
    room.surface->ForgetTiles();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = room.surface->Rebuild();
    spent += std::chrono::steady_clock::now() - t0;
    if (!ok) state.SkipWithError(room.surface->LastError().c_str());
  }
  const double ns = NanosPerIteration(state, spent);
  state.counters["ms_per_rebuild"] = ns / 1e6;
  state.counters["goal_ms"] = 20.0;
  // Data() can be null, in which case the count is reported as 0.
  state.counters["polygons"] = room.surface->Data() != nullptr ? room.surface->Data()->PolygonCount() : 0;
  state.counters["tiles"] = static_cast<double>(room.surface->Tiles().TileCount());
  state.counters["x_floor"] = ns / FloorNanos();
  // The current scene is shared and this function can run several times, so the room is removed
  // before another is made.
  scene.Clear();
}
BENCHMARK(BM_SurfaceRebuild_20Obstacles)->Unit(benchmark::kMillisecond);

// A purchase: one table-sized box shown and the surface rebuilt, which
// redoes only the tiles the box reaches (hiding it again between purchases
// is not timed). The box stands a little further along each time, so no
// layout is one the tiles have seen before (those would be reused, not built).
void BM_SurfaceRebuild_OnePlaceShown(benchmark::State& state) {
  engine::Scene& scene = engine::Scene::Current();
  BenchRoom room = MakeRoom(scene);
  engine::SceneObject* place = scene.CreateObject("bought", room.root);
  // Covers x 0.5 to 2.5 and z -1.45 to -0.55, free floor between the seat row at z = -3 and the
  // first table row.
  place->localPosition = {1.5f, 0.4f, -1.0f};
  place->AddComponent<engine::NavObstacle>()->size = {2.0f, 0.8f, 0.9f};
  // Builds the whole room once before timing, so the loop measures only updates to an existing
  // surface.
  if (!room.surface->Rebuild()) state.SkipWithError(room.surface->LastError().c_str());
  std::chrono::steady_clock::duration spent{};
  std::size_t tilesBuilt = 0;
  std::size_t step = 0;
  for (auto _ : state) {
    place->SetActive(false);  // back to the layout before the purchase, not timed
    if (!room.surface->Rebuild()) state.SkipWithError(room.surface->LastError().c_str());
    // The first purchase puts x at 1.5001 and the 4095th at 1.9095; the 4096th is back at 1.5.
    // Positions therefore repeat only after 4096 purchases, and the box never drifts into its
    // neighbours.
    place->localPosition.x = 1.5f + 1e-4f * static_cast<float>(++step % 4096);
    place->SetActive(true);
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = room.surface->Rebuild();
    spent += std::chrono::steady_clock::now() - t0;
    // Read straight after the timed rebuild, because the next hiding rebuild would replace the
    // figure.
    tilesBuilt += room.surface->Tiles().TilesBuiltLastTime();
    if (!ok) state.SkipWithError(room.surface->LastError().c_str());
  }
  const double ns = NanosPerIteration(state, spent);
  state.counters["ms_per_rebuild"] = ns / 1e6;
  state.counters["goal_ms"] = 2.0;
  state.counters["tiles_built"] = static_cast<double>(tilesBuilt) / static_cast<double>(state.iterations());
  state.counters["tiles"] = static_cast<double>(room.surface->Tiles().TileCount());
  state.counters["x_floor"] = ns / FloorNanos();
  scene.Clear();
}
BENCHMARK(BM_SurfaceRebuild_OnePlaceShown)->Unit(benchmark::kMillisecond);

// Points on both sides of the rows, so most requests go around something.
const std::array<glm::vec3, 6> kPoints = {glm::vec3{0.0f, 0.0f, -6.5f}, glm::vec3{0.0f, 0.0f, 6.5f},
                                          glm::vec3{-5.0f, 0.0f, 3.0f}, glm::vec3{4.5f, 0.0f, -5.0f},
                                          glm::vec3{2.0f, 0.0f, 2.6f},  glm::vec3{4.0f, 0.0f, -8.3f}};

// One walk planned: nearest polygons, corridor, corners, the final leg.
void BM_PathPlan_PerRequest(benchmark::State& state) {
  // Builds the room directly from boxes, without scene objects, so planning is measured on the
  // agent state alone.
  engine::NavBuildInput input;
  input.floors.push_back(Box({0.0f, -0.05f, 0.0f}, {12.0f, 0.1f, 16.0f}));
  input.obstacles = RoomObstacles();
  const engine::NavBuildResult built = engine::NavMeshBuilder::Build(input);
  if (!built.surface) {
    state.SkipWithError(built.error.c_str());
    return;
  }
  // Declared after built, so the surface whose raw pointer it is given outlives it.
  engine::NavAgentState agent;
  std::size_t i = 0;
  std::size_t corners = 0;
  std::chrono::steady_clock::duration spent{};
  const std::uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    agent.Warp(kPoints[i % kPoints.size()], built.surface.get());
    // The multiplier pairs the points as 0-1, 2-5 and 3-4, each planned in both directions over
    // six iterations. Start and destination never coincide, since 5i + 1 and i always differ in
    // parity.
    agent.SetDestination(kPoints[(i * 5 + 1) % kPoints.size()], built.surface.get());
    spent += std::chrono::steady_clock::now() - t0;
    // Corners are counted before ResetPath drops the path, and outside the timed part.
    corners += agent.CornersAhead().size();
    agent.ResetPath();
    ++i;
  }
  const double ns = NanosPerIteration(state, spent);
  state.counters["us_per_plan"] = ns / 1e3;
  state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
  state.counters["allocs_per_plan"] =
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
  state.counters["x_floor"] = ns / FloorNanos();
}
BENCHMARK(BM_PathPlan_PerRequest);

// 64 agents walking back and forth across the room; one iteration is one
// frame's StepAll. Goal: 0 allocations per step.
void BM_AgentStep_64Walking(benchmark::State& state) {
  constexpr int kAgents = 64;
  engine::Scene& scene = engine::Scene::Current();
  BenchRoom room = MakeRoom(scene);
  if (!room.surface->Rebuild()) {
    state.SkipWithError(room.surface->LastError().c_str());
    return;
  }
  std::vector<engine::NavigationAgent*> agents;
  // Agents outnumber the points, so ten or eleven start on each one. Every agent first heads for
  // the point after its own.
  for (int a = 0; a < kAgents; ++a) {
    engine::SceneObject* o = scene.CreateObject("walker", room.root);
    o->SetPosition(kPoints[a % kPoints.size()]);
    auto* agent = o->AddComponent<engine::NavigationAgent>();
    agent->speed = 2.0f;
    agent->SetDestination(kPoints[(a + 1) % kPoints.size()]);
    agents.push_back(agent);
  }
  // How many points past its start each agent's current destination lies. It begins at 1 to match
  // the destinations just given: agent 3 starts at point 3, heads for 4, then 5, then 0.
  std::vector<int> leg(kAgents, 1);
  std::uint64_t stepAllocs = 0;
  std::int64_t replans = 0;
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    // The time and allocations of StepAll are taken before the loop below, so choosing new
    // destinations counts towards neither.
    const std::uint64_t before = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    engine::NavigationAgent::StepAll(1.0f / 60.0f);
    spent += std::chrono::steady_clock::now() - t0;
    stepAllocs += bench::AllocationCount() - before;
    for (int a = 0; a < kAgents; ++a) {
      // An agent without a path, whether it arrived or got none, is sent on at once. This keeps
      // the crowd walking, and a request that yields no path is followed by the next point a frame
      // later.
      if (agents[a]->HasPath()) continue;
      leg[a] += 1;
      agents[a]->SetDestination(kPoints[(a + leg[a]) % kPoints.size()]);
      ++replans;
    }
  }
  // Divided by the agent count as well, so x_floor compares one agent's step, not the whole frame,
  // with a virtual call.
  const double nsPerAgent = NanosPerIteration(state, spent) / kAgents;
  state.counters["ns_per_agent_step"] = nsPerAgent;
  state.counters["allocs_per_step"] =
      static_cast<double>(stepAllocs) / static_cast<double>(state.iterations());
  state.counters["replans_per_frame"] = static_cast<double>(replans) / static_cast<double>(state.iterations());
  state.counters["x_floor"] = nsPerAgent / FloorNanos();
  scene.Clear();
}
BENCHMARK(BM_AgentStep_64Walking);

}  // namespace
