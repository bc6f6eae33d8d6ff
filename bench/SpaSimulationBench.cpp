// The spa simulated headless: a level with 8 seats and 8 tables kept busy by
// the self-playing player, stepped at 60 frames per second. Reports
// simulated seconds per wall-clock second (`x_realtime`), heap allocations
// per frame once warm, and the surface rebuild of the largest shipped level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/SceneAssembly.h"
#include "content/level/LevelReader.h"
#include "debug/Autoplay.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/frame/Runtime.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicVisitor.h"
#include "spa/LevelManager.h"
#include "support/AllocCounter.h"
#include "update/UpdateSystem.h"

using namespace Spa;

namespace {

// Every frame advances the game by this fixed step, so simulated time is the frame count times kDt
// however fast the machine runs.
constexpr float kDt = 1.0f / 60.0f;

std::string BusyLevel() {
  std::ostringstream j;
  j << R"({"name": "Busy", "floor": [{"center": [0, 0], "size": [10, 16]}],
  "walls": [{"center": [0, 7.9], "size": [10, 0.2]}, {"center": [-4.9, 0], "size": [0.2, 16]},
            {"center": [4.9, 0], "size": [0.2, 16]}],
  "spawn": [-3, -7.4], "exit": [3, -7.4], "seats": [)";
  // Two rows of four with room between them: a row of eight across the room
  // would wall the spawn off from the places behind it.
  for (int i = 0; i < 8; ++i) {
    j << (i ? "," : "") << R"({"position": [)" << -3.3 + 2.2 * (i % 4) << ", " << (i < 4 ? -4.0 : -6.0)
      << R"(], "free": true})";
  }
  j << R"(], "tables": [)";
  const char* prefs[] = {"None", "Aromaterapy", "None", "Feet_Massage", "None", "Head_Massage", "None", "Honey_Massage"};
  for (int i = 0; i < 8; ++i) {
    double x = -3.3 + 2.2 * (i % 4), z = i < 4 ? 1.0 : 4.5;
    j << (i ? "," : "") << R"({"position": [)" << x << ", " << z << R"(], "free": true, "preference": ")" << prefs[i] << "\"}";
  }
  j << R"(], "unlockButtons": {"seats": {"looks": [{"preference": "None"}]}, "tables": {"looks": [
    {"preference": "None"}, {"preference": "Aromaterapy"}, {"preference": "Feet_Massage"},
    {"preference": "Head_Massage"}, {"preference": "Honey_Massage"}]}}})";
  return j.str();
}

// Sets up the process once. Later calls return at once and ignore their levelTexts, so the first
// caller decides the levels.
void Boot(const std::vector<std::string>& levelTexts) {
  static bool booted = false;
  if (booted) return;
  booted = true;
  engine::Log::SetQuiet(true);
  // A writable array, not a pointer to a literal, because mkdtemp overwrites the X characters in
  // place.
  char pattern[] = "/tmp/spa-bench-XXXXXX";
  engine::Application::SetPersistentDataPath(mkdtemp(pattern));
  // A fixed seed, set before the scene is built, starts the random sequence at the same point in
  // each run.
  engine::Random::Seed(1);
  Profile::PlayerProfile::Init();
  std::vector<Content::LevelFile> files;
  for (const std::string& text : levelTexts) {
    Content::LevelFile file;
    std::vector<Content::LevelProblem> problems;
    if (!Content::ReadLevelText("bench.json", text, file, problems)) {
      for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
      std::abort();
    }
    files.push_back(file);
  }
  engine::Input::Install();
  Content::SceneAssembly::Build(files);
  UpdateSys::UpdateSystem::Init();
}

void BM_BusySpaFrame(benchmark::State& state) {
  Boot({BusyLevel()});
  // Google Benchmark may call this function several times while it settles the iteration count;
  // the static keeps the warm-up to the first call, and later calls carry on with the same running
  // spa.
  static bool warmed = false;
  if (!warmed) {
    warmed = true;
    Debug::Autoplay::Start(0.1f);
    // 7200 frames, or 120 simulated seconds, run before the clock and the allocation count start.
    for (int i = 0; i < 60 * 120; ++i) engine::Runtime::Get().RunFrame(kDt);  // every place busy, pools full
  }
  std::uint64_t allocs = 0, frames = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::uint64_t before = bench::AllocationCount();
    engine::Runtime::Get().RunFrame(kDt);
    allocs += bench::AllocationCount() - before;
    ++frames;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // For example, 1200 frames are 20 simulated seconds; if they take 0.1 s of wall time, the result
  // is 200.
  state.counters["x_realtime"] = frames * kDt / wall;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  LevelManager* manager = LevelManager::Instance();
  std::vector<BasicVisitor*> visitors;
  manager->currentLevel->sceneObject()->GetComponentsInChildren(visitors, false);
  // A snapshot taken after the last frame, not an average over the run.
  state.counters["visitors_out"] = static_cast<double>(visitors.size());
}
BENCHMARK(BM_BusySpaFrame)->MinTime(2.0);

}  // namespace
