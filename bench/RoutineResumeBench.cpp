// One routine resume: a component's routine that does one step and waits
// `engine::NextFrame()` in a loop, resumed by the routine scheduler's frame
// step with the frame counter advanced by Time::BeginFrame, against the same
// step called as a plain callback (a function pointer per object). Reports
// `ns_per_resume` (goal <= 20), `x_floor` and `allocs_per_resume` once warm
// (goal 0; coroutine frames come from the scheduler's own pool, so this counts
// what the scheduler itself asks of the heap).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Time.h"
#include "support/AllocCounter.h"

namespace {

constexpr float kDelta = 1.0f / 60.0f;

// The work of one cycle, the same in both forms.
[[gnu::noinline]] void Step(std::int64_t& counter) { ++counter; }

class Looper : public engine::Component {
  ENGINE_COMPONENT(Looper)

 public:
  std::int64_t steps = 0;
  void Begin() { StartRoutine(Loop()); }

 private:
  engine::Routine Loop() {
    for (;;) {
      Step(steps);
      co_await engine::NextFrame();
    }
  }
};

struct PlainCallback {
  void (*call)(std::int64_t&);
  std::int64_t* counter;
};

[[gnu::noinline]] void FloorFrame(const std::vector<PlainCallback>& callbacks) {
  for (const PlainCallback& c : callbacks) c.call(*c.counter);
}

double FloorNanosPerCall(const std::vector<PlainCallback>& callbacks) {
  const int frames = std::max(20, static_cast<int>(2'000'000 / callbacks.size()));
  double best = 1e30;
  for (int round = 0; round < 9; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) FloorFrame(callbacks);
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() /
                              (static_cast<double>(frames) * static_cast<double>(callbacks.size())));
  }
  return best;
}

void BM_Floor_PlainCallback(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::int64_t> counters(n);
  std::vector<PlainCallback> callbacks;
  for (std::int64_t& c : counters) callbacks.push_back({&Step, &c});
  for (auto _ : state) FloorFrame(callbacks);
  state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_PlainCallback)->Arg(1)->Arg(1000);

// One iteration is one frame: the counter's advance and the routine step over
// `n` waiting routines; with n = 1 the step's own fixed cost is all there.
void BM_RoutineResume_NextFrame(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  engine::Scene& scene = engine::Scene::Current();
  std::vector<Looper*> loopers;
  for (std::size_t i = 0; i < n; ++i) {
    Looper* l = scene.CreateObject("looper")->AddComponent<Looper>();
    l->Begin();
    loopers.push_back(l);
  }
  for (int warm = 0; warm < 10; ++warm) {
    engine::Time::BeginFrame(kDelta);
    engine::RoutineScheduler::ResumeFrameWaits();
  }
  std::vector<std::int64_t> counters(n);
  std::vector<PlainCallback> callbacks;
  for (std::int64_t& c : counters) callbacks.push_back({&Step, &c});
  const double floor = FloorNanosPerCall(callbacks);

  const std::int64_t stepsBefore = loopers.front()->steps;
  std::chrono::steady_clock::duration spent{};
  const std::uint64_t allocs0 = bench::AllocationCount();
  // Timed as a whole, the frame counter's advance included: a clock read per
  // frame would cost more than one resume.
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine::Time::BeginFrame(kDelta);
    engine::RoutineScheduler::ResumeFrameWaits();
  }
  spent = std::chrono::steady_clock::now() - t0;
  const std::uint64_t allocs = bench::AllocationCount() - allocs0;
  const double resumes = static_cast<double>(state.iterations()) * static_cast<double>(n);
  const double ns = std::chrono::duration<double, std::nano>(spent).count() / resumes;
  if (loopers.front()->steps - stepsBefore != state.iterations())
    state.SkipWithError("a routine was not resumed once per frame");
  state.counters["ns_per_resume"] = ns;
  state.counters["floor_ns_per_call"] = floor;
  state.counters["x_floor"] = ns / floor;
  state.counters["allocs_per_resume"] = static_cast<double>(allocs) / resumes;
  state.counters["goal_ns"] = 20.0;
  scene.Clear();
}
BENCHMARK(BM_RoutineResume_NextFrame)->Arg(1)->Arg(1000);

}  // namespace
