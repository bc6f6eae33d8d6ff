// The frame pass of the update scheduler per registered object, against the
// floor: a plain loop over a vector of the same pointers making the same
// virtual call, measured in the same run on the same objects. Each result
// reports `x_floor` (goal <= 1.5) and `allocs_per_pass` (goal 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/runtime/Dispatcher.h"
#include "support/AllocCounter.h"
#include "update/UpdateSystem.h"

namespace {

using UpdateSys::IUpdatable;
using UpdateSys::SetRole;
using UpdateSys::UpdateSet;
using UpdateSys::UpdateSystem;

struct Counter final : IUpdatable {
  float total = 0.0f;
  void OnSystemUpdate(float deltaTime) override { total += deltaTime; }
};

constexpr float kDelta = 1.0f / 60.0f;

// The plain loop; kept out of line and with a real indirect call, as the
// scheduler's own loop (compiled without sight of Counter) has to make: the
// compiler would otherwise guess the target here and inline it.
#if defined(__clang__)
// clang has no per-function optimisation switches; out of line it cannot see the target.
#define SPA_FLOOR_PASS [[gnu::noinline]]
#else
#define SPA_FLOOR_PASS [[gnu::noinline, gnu::optimize("no-devirtualize-speculatively", "no-devirtualize")]]
#endif
SPA_FLOOR_PASS void FloorPass(const std::vector<IUpdatable*>& items, float dt) {
  for (IUpdatable* item : items) item->OnSystemUpdate(dt);
}

// Nanoseconds of one floor pass over `items`: the best of several timed runs.
double FloorNanosPerPass(const std::vector<IUpdatable*>& items) {
  const int passes = std::max(20, static_cast<int>(2'000'000 / items.size()));
  double best = 1e30;
  for (int round = 0; round < 9; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) FloorPass(items, kDelta);
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / passes);
  }
  return best;
}

struct Population {
  explicit Population(std::size_t n) : objects(n) {
    for (Counter& c : objects) pointers.push_back(&c);
  }
  std::vector<Counter> objects;
  std::vector<IUpdatable*> pointers;  // the order the registry holds them in
};

void Report(benchmark::State& state, std::size_t n, std::chrono::steady_clock::duration spent,
            std::uint64_t allocs, double floorNanos) {
  const double perPass =
      std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
  state.counters["ns_per_object"] = perPass / static_cast<double>(n);
  state.counters["floor_ns_per_object"] = floorNanos / static_cast<double>(n);
  state.counters["x_floor"] = perPass / floorNanos;
  state.counters["allocs_per_pass"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

void BM_Floor_VirtualLoop(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Population pop(n);
  for (auto _ : state) {
    FloorPass(pop.pointers, kDelta);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_VirtualLoop)->Arg(1000)->Arg(10000);

// The pass procedure itself on a registry of N objects, buffers empty.
void BM_FramePass_DoUpdateLogic(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Population pop(n);
  UpdateSet<IUpdatable> registry{SetRole::Registry}, removeBuffer{SetRole::Remove}, insertBuffer{SetRole::Insert};
  for (IUpdatable* p : pop.pointers) insertBuffer.Add(p);
  UpdateSystem::DoUpdateLogic(registry, removeBuffer, insertBuffer, kDelta);  // registers
  const double floor = FloorNanosPerPass(pop.pointers);
  std::chrono::steady_clock::duration spent{};
  const std::uint64_t allocs0 = bench::AllocationCount();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    UpdateSystem::DoUpdateLogic(registry, removeBuffer, insertBuffer, kDelta);
    spent += std::chrono::steady_clock::now() - t0;
  }
  Report(state, n, spent, bench::AllocationCount() - allocs0, floor);
}
BENCHMARK(BM_FramePass_DoUpdateLogic)->Arg(1000)->Arg(10000);

// The whole frame cycle as the game runs it: the scheduler's routine resumed
// by the dispatcher (clock, frame pass, empty second pass).
void BM_FrameCycle_Dispatcher(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Population pop(n);
  UpdateSystem::Init();
  for (IUpdatable* p : pop.pointers) UpdateSystem::StartUpdate(p);
  engine::Dispatcher::Run(engine::DispatchPhase::Frame);  // registers
  const double floor = FloorNanosPerPass(pop.pointers);
  std::chrono::steady_clock::duration spent{};
  const std::uint64_t allocs0 = bench::AllocationCount();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::Dispatcher::Run(engine::DispatchPhase::Frame);
    spent += std::chrono::steady_clock::now() - t0;
  }
  Report(state, n, spent, bench::AllocationCount() - allocs0, floor);
  for (IUpdatable* p : pop.pointers) UpdateSystem::StopUpdate(p);
  engine::Dispatcher::Run(engine::DispatchPhase::Frame);
}
BENCHMARK(BM_FrameCycle_Dispatcher)->Arg(1000)->Arg(10000);

// Every frame a tenth of the objects stop and the tenth stopped the frame
// before start again, as tweeners finishing and starting do; nine tenths stay
// registered. The buffers and the index must not allocate once warm.
void BM_FramePass_WithChurn(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Population pop(n);
  const std::size_t block = n / 10;
  UpdateSet<IUpdatable> registry{SetRole::Registry}, removeBuffer{SetRole::Remove}, insertBuffer{SetRole::Insert};
  for (std::size_t i = block; i < n; ++i) insertBuffer.Add(pop.pointers[i]);
  UpdateSystem::DoUpdateLogic(registry, removeBuffer, insertBuffer, kDelta);
  const double floor =
      FloorNanosPerPass(std::vector<IUpdatable*>(pop.pointers.begin() + block, pop.pointers.end()));
  std::size_t parked = 0;  // the block that is out
  auto churnOnce = [&] {
    const std::size_t next = (parked + 1) % 10;
    for (std::size_t k = 0; k < block; ++k) {
      IUpdatable* stopping = pop.pointers[next * block + k];
      IUpdatable* starting = pop.pointers[parked * block + k];
      removeBuffer.Add(stopping);
      insertBuffer.Remove(stopping);
      insertBuffer.Add(starting);
      removeBuffer.Remove(starting);
    }
    parked = next;
  };
  for (int warm = 0; warm < 30; ++warm) {
    churnOnce();
    UpdateSystem::DoUpdateLogic(registry, removeBuffer, insertBuffer, kDelta);
  }
  std::chrono::steady_clock::duration spent{};
  const std::uint64_t allocs0 = bench::AllocationCount();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    churnOnce();
    UpdateSystem::DoUpdateLogic(registry, removeBuffer, insertBuffer, kDelta);
    spent += std::chrono::steady_clock::now() - t0;
  }
  Report(state, registry.Size(), spent, bench::AllocationCount() - allocs0, floor);
  state.counters["registered"] = static_cast<double>(registry.Size());
}
BENCHMARK(BM_FramePass_WithChurn)->Arg(1000)->Arg(10000);

}  // namespace
