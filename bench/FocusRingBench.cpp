// The keys' focus ring in a busy spa: the first shipped layout with every
// place bought, played by autoplay, frames with the ring hidden (its step
// does nothing) and frames with it shown (the stops found through the hit
// test and the focus settled each frame), taking turns. Reports `x_floor`
// (the ring's frames over the plain ones), `ring_us` (what the ring adds to
// a frame), `allocs_per_refresh` (goal 0) and the number of `stops`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/GameBoot.h"
#include "debug/Autoplay.h"
#include "engine/frame/Runtime.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "profile/PlayerProfile.h"
#include "support/AllocCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Once per process (the benchmark function is called again for each round),
// through the game's own start-up with the shipped levels.
void BootFirstLayoutAllBought() {
  static bool booted = false;
  if (booted) return;
  booted = true;
  engine::Log::SetQuiet(true);
  char pattern[] = "/tmp/spa-bench-XXXXXX";
  engine::Application::SetPersistentDataPath(mkdtemp(pattern));
  engine::Application::SetSplashFinished(true);  // no title card headless
  Content::GameBoot::BeforeSceneLoad();
  Profile::PlayerProfile::SetUnlockedSeatsIndex(100);
  Profile::PlayerProfile::SetUnlockedTablesIndex(100);
  std::string error;
  if (!Content::GameBoot::LoadScene(Content::BootOptions{}, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  engine::Input::Install();
  Debug::Autoplay::Start(0.1f);
  for (int i = 0; i < 60 * 60; ++i) engine::Runtime::Get().RunFrame(kDt);  // seats full, pools warm
}

// Blocks of two game seconds, not single frames, take turns: the game's own
// events (taps every six frames, level swaps) fall on every other frame, so
// alternating frames would hand them all to one side.
constexpr int kBlock = 120;

void BM_BusyFrameWithFocusRing(benchmark::State& state) {
  BootFirstLayoutAllBought();
  using Clock = std::chrono::steady_clock;
  Clock::duration plain{}, ringed{};
  std::uint64_t refreshAllocs = 0, refreshes = 0, frames = 0;
  double stops = 0.0;
  for (auto _ : state) {
    engine::FocusNavigator::HideRing();
    auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) engine::Runtime::Get().RunFrame(kDt);
    plain += Clock::now() - t0;
    engine::FocusNavigator::Queue(engine::FocusAction::Next);  // shows the ring again on the stop it kept
    t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) engine::Runtime::Get().RunFrame(kDt);
    ringed += Clock::now() - t0;
    frames += kBlock;
    // What the ring's own step allocates, apart from the game's events.
    const std::uint64_t before = bench::AllocationCount();
    engine::FocusNavigator::Refresh();
    refreshAllocs += bench::AllocationCount() - before;
    ++refreshes;
    stops += static_cast<double>(engine::FocusNavigator::Targets().size());
  }
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  state.counters["x_floor"] = seconds(ringed) / seconds(plain);
  state.counters["ring_us"] = (seconds(ringed) - seconds(plain)) * 1e6 / static_cast<double>(frames);
  state.counters["allocs_per_refresh"] = static_cast<double>(refreshAllocs) / static_cast<double>(refreshes);
  state.counters["stops"] = stops / static_cast<double>(refreshes);
}
BENCHMARK(BM_BusyFrameWithFocusRing)->MinTime(2.0);

}  // namespace
