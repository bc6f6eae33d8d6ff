// Rebuilding the walkable surface of the largest shipped level with every
// place shown: from nothing, as a level that has just been shown does, and
// after one table is shown, as a purchase does (goal: at most 2 ms). Each
// reports `x_floor` against one virtual call measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "content/SceneAssembly.h"
#include "content/level/LevelFiles.h"
#include "content/level/LevelReader.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/nav/NavigationSurface.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "profile/PlayerProfile.h"
#include "spa/LevelManager.h"
#include "spa/Tables.h"
#include "support/AllocCounter.h"
#include "support/VirtualCallFloor.h"
#include "update/UpdateSystem.h"

using namespace Spa;

namespace {

// The setup sits in a static initializer, so it runs once, on the first call. The library may
// enter a benchmark function several times while it settles on an iteration count, and each entry
// gets the same level.
LevelRoot* LargestLevelAllShown() {
  static LevelRoot* shown = [] {
    engine::Log::SetQuiet(true);
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a
    // pointer to a literal.
    char pattern[] = "/tmp/spa-bench-XXXXXX";
    engine::Application::SetPersistentDataPath(mkdtemp(pattern));
    Profile::PlayerProfile::Init();
    std::vector<Content::LevelFile> files;
    std::size_t largest = 0, largestPlaces = 0;
    for (const std::string& path : Content::ListLevelFiles(std::string(SPA_CONTENT_DIR) + "/levels")) {
      Content::LevelFile file;
      std::vector<Content::LevelProblem> problems;
      if (!Content::ReadLevelFile(path, file, problems)) std::abort();
      // Strictly greater, so the first of equally large levels wins. files.size() is read before
      // the push_back and is therefore the index this file will get: totals of 12, 20 and 20 leave
      // largest at 1.
      if (file.seats.size() + file.tables.size() > largestPlaces) {
        largestPlaces = file.seats.size() + file.tables.size();
        largest = files.size();
      }
      files.push_back(file);
    }
    engine::Input::Install();
    Content::SceneAssembly::Build(files);
    UpdateSys::UpdateSystem::Init();
    Profile::PlayerProfile::SetCurrentLevel(static_cast<std::int32_t>(largest));
    Profile::PlayerProfile::SetUnlockedSeatsIndex(100);
    Profile::PlayerProfile::SetUnlockedTablesIndex(100);
    // currentLevel is read only after this frame has run with the level and both unlock indexes
    // set.
    engine::Runtime::Get().RunFrame(1.0f / 60.0f);
    return LevelManager::Instance()->currentLevel.Get();
  }();
  return shown;
}

void BM_Floor_VirtualCall(benchmark::State& state) {
  const bench::Callee& callee = bench::AddOneCallee();
  int acc = 0;
  for (auto _ : state) {
    acc += bench::CallLoop(callee, 1000);
    benchmark::DoNotOptimize(acc);
  }
  state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_VirtualCall);

double NanosPerIteration(const benchmark::State& state, std::chrono::steady_clock::duration spent) {
  return std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
}

void BM_SurfaceRebuild_LargestLevelAllShown(benchmark::State& state) {
  LevelRoot* level = LargestLevelAllShown();
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    level->navigationSurface->ForgetTiles();
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = level->navigationSurface->Rebuild();
    spent += std::chrono::steady_clock::now() - t0;
    if (!ok) state.SkipWithError(level->navigationSurface->LastError().c_str());
  }
  const double ns = NanosPerIteration(state, spent);
  state.counters["ms_per_rebuild"] = ns / 1e6;
  state.counters["tiles"] = static_cast<double>(level->navigationSurface->Tiles().TileCount());
  state.counters["x_floor"] = ns / bench::VirtualCallNanos();
  state.SetLabel(level->sceneObject()->name());
}
BENCHMARK(BM_SurfaceRebuild_LargestLevelAllShown)->Unit(benchmark::kMillisecond);

// The last table of the level bought: shown, and the rebuild its purchase
// makes timed (hiding it again in between is not). The table stands a little
// further along each time, so that its tiles are always built, never found
// among the layouts the tiles have seen before.
void BM_SurfaceRebuild_LargestLevelOneTableBought(benchmark::State& state) {
  LevelRoot* level = LargestLevelAllShown();
  BasicPlace* table = level->tables->placeList.back().Get();
  if (table == nullptr || !level->navigationSurface->Rebuild()) {
    state.SkipWithError("no table to buy");
    return;
  }
  engine::SceneObject* object = table->sceneObject();
  const glm::vec3 home = object->localPosition;
  std::chrono::steady_clock::duration spent{};
  std::size_t tilesBuilt = 0;
  std::size_t step = 0;
  for (auto _ : state) {
    object->SetActive(false);  // back to the layout before the purchase, not timed
    if (!level->navigationSurface->Rebuild()) state.SkipWithError(level->navigationSurface->LastError().c_str());
    object->localPosition.x = home.x + 1e-4f * static_cast<float>(++step % 4096);
    object->SetActive(true);
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = level->navigationSurface->Rebuild();
    spent += std::chrono::steady_clock::now() - t0;
    tilesBuilt += level->navigationSurface->Tiles().TilesBuiltLastTime();
    if (!ok) state.SkipWithError(level->navigationSurface->LastError().c_str());
  }
  object->SetActive(true);
  object->localPosition = home;
  const double ns = NanosPerIteration(state, spent);
  state.counters["ms_per_rebuild"] = ns / 1e6;
  state.counters["goal_ms"] = 2.0;
  state.counters["tiles_built"] = static_cast<double>(tilesBuilt) / static_cast<double>(state.iterations());
  state.counters["x_floor"] = ns / bench::VirtualCallNanos();
  state.SetLabel(level->sceneObject()->name());
}
BENCHMARK(BM_SurfaceRebuild_LargestLevelOneTableBought)->Unit(benchmark::kMillisecond);

}  // namespace
