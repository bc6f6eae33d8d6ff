// Rebuilding the walkable surface of the largest shipped level with every
// place shown, as a purchase does (goal: at most 20 ms), next to the floor of
// one virtual call measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "content/SceneAssembly.h"
#include "content/level/LevelFiles.h"
#include "content/level/LevelReader.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/nav/NavigationSurface.h"
#include "engine/platform/Application.h"
#include "engine/frame/Runtime.h"
#include "profile/PlayerProfile.h"
#include "spa/LevelManager.h"
#include "support/AllocCounter.h"
#include "update/UpdateSystem.h"

using namespace Spa;

namespace {

LevelRoot* LargestLevelAllShown() {
  static LevelRoot* shown = [] {
    engine::Log::SetQuiet(true);
    char pattern[] = "/tmp/spa-bench-XXXXXX";
    engine::Application::SetPersistentDataPath(mkdtemp(pattern));
    Profile::PlayerProfile::Init();
    std::vector<Content::LevelFile> files;
    std::size_t largest = 0, largestPlaces = 0;
    for (const std::string& path : Content::ListLevelFiles(std::string(SPA_CONTENT_DIR) + "/levels")) {
      Content::LevelFile file;
      std::vector<Content::LevelProblem> problems;
      if (!Content::ReadLevelFile(path, file, problems)) std::abort();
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
    engine::Runtime::Get().RunFrame(1.0f / 60.0f);
    return LevelManager::Instance()->currentLevel.Get();
  }();
  return shown;
}

struct Callee {
  virtual ~Callee() = default;
  virtual int Call(int x) const = 0;
};
struct AddOne final : Callee {
  int Call(int x) const override { return x + 1; }
};

void BM_Floor_VirtualCall(benchmark::State& state) {
  AddOne impl;
  const Callee* volatile callee = &impl;
  int acc = 0;
  for (auto _ : state) acc = callee->Call(acc);
  benchmark::DoNotOptimize(acc);
}
BENCHMARK(BM_Floor_VirtualCall);

void BM_SurfaceRebuild_LargestLevelAllShown(benchmark::State& state) {
  LevelRoot* level = LargestLevelAllShown();
  for (auto _ : state) {
    bool ok = level->navigationSurface->Rebuild();
    benchmark::DoNotOptimize(ok);
  }
  state.SetLabel(level->sceneObject()->name());
}
BENCHMARK(BM_SurfaceRebuild_LargestLevelAllShown)->Unit(benchmark::kMillisecond);

}  // namespace
