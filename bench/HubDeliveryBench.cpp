// Cost of delivering one hub event, per subscriber, at 1, 8 and 64
// subscribers: our subject against a plain loop of std::function calls (the
// floor) and against Boost.Signals2, all in the same run; and the same
// delivery through a hub stream, which lives in the current world.
//
// The time column is that of a batch of 64 deliveries. Counters per benchmark:
//   ns_per_subscriber  time of one delivery divided by the subscriber count
//   allocs_per_delivery  heap allocations per delivery (goal: 0)
//   x_plain            time relative to the plain std::function loop, measured
//                      in batches interleaved with the benchmark's own (goal: <= 2)
//   x_signals2         (subject and hub stream) how many times faster than Signals2
//                      (goal: >= 5)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/signals2.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/Subject.h"
#include "data/Hub.h"
#include "support/AllocCounter.h"

namespace {

// One counter per subscriber, so every call does a little real work that the
// compiler cannot fold away.
struct Targets {
  explicit Targets(int n) : counters(static_cast<std::size_t>(n), 0) {}
  std::vector<std::int64_t> counters;
};

struct PlainLoop {
  explicit PlainLoop(Targets& t) {
    for (auto& c : t.counters) calls.emplace_back([p = &c](std::int64_t v) { *p += v; });
  }
  void Raise(std::int64_t v) {
    for (auto& f : calls) f(v);
  }
  std::vector<std::function<void(std::int64_t)>> calls;
};

struct SubjectDelivery {
  explicit SubjectDelivery(Targets& t) {
    for (auto& c : t.counters) subs.push_back(stream.Subscribe([p = &c](std::int64_t v) { *p += v; }));
  }
  void Raise(std::int64_t v) { stream.OnNext(v); }
  engine::Subject<std::int64_t> stream;
  std::vector<engine::Subscription> subs;
};

// The same through a hub stream, which is found in the current world on every
// raise and subscription.
struct HubStreamDelivery {
  explicit HubStreamDelivery(Targets& t) {
    for (auto& c : t.counters)
      subs.push_back(Data::Hub::SoftCurrencyChanged.Subscribe([p = &c](std::int64_t v) { *p += v; }));
  }
  void Raise(std::int64_t v) { Data::Hub::SoftCurrencyChanged.OnNext(v); }
  std::vector<engine::Subscription> subs;
};

struct Signals2Delivery {
  explicit Signals2Delivery(Targets& t) {
    for (auto& c : t.counters) signal.connect([p = &c](std::int64_t v) { *p += v; });
  }
  void Raise(std::int64_t v) { signal(v); }
  boost::signals2::signal<void(std::int64_t)> signal;
};

using Clock = std::chrono::steady_clock;

// Deliveries per timed batch: long enough for the clock, short enough that a
// busy machine disturbs the batches of a round alike.
constexpr int kBatch = 64;

template <class Sink>
Clock::duration TimedBatch(Sink& sink, std::int64_t& value) {
  const auto t0 = Clock::now();
  for (int i = 0; i < kBatch; ++i) {
    sink.Raise(++value);
    benchmark::ClobberMemory();
  }
  return Clock::now() - t0;
}

// Each iteration is a batch of the floor (the plain loop), a batch of the
// subject of the benchmark and, for ours, a batch of Signals2, one right
// after the other and with the same loop body; the time column is the
// subject's own batch of kBatch deliveries (manual time), and the ratios come
// from the very same batches, so the columns and the ratios always agree.
template <class Sink>
void Deliver(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr bool kOurs = std::is_same_v<Sink, SubjectDelivery> || std::is_same_v<Sink, HubStreamDelivery>;
  Targets targets(n), floorTargets(n), boostTargets(n);
  Sink sink(targets);
  PlainLoop floor(floorTargets);
  Signals2Delivery boost(boostTargets);
  std::int64_t value = 0, floorValue = 0, boostValue = 0;
  Clock::duration own{}, plain{}, signals2{};
  std::uint64_t allocs = 0;
  for (auto _ : state) {
    plain += TimedBatch(floor, floorValue);
    const std::uint64_t allocsBefore = bench::AllocationCount();
    const Clock::duration batch = TimedBatch(sink, value);
    allocs += bench::AllocationCount() - allocsBefore;
    own += batch;
    if constexpr (kOurs) signals2 += TimedBatch(boost, boostValue);
    state.SetIterationTime(std::chrono::duration<double>(batch).count());
  }
  benchmark::DoNotOptimize(targets.counters.data());
  benchmark::DoNotOptimize(floorTargets.counters.data());
  benchmark::DoNotOptimize(boostTargets.counters.data());

  const double deliveries = static_cast<double>(state.iterations()) * kBatch;
  const double ownNs = std::chrono::duration<double, std::nano>(own).count();
  state.counters["allocs_per_delivery"] = static_cast<double>(allocs) / deliveries;
  state.counters["ns_per_subscriber"] = ownNs / deliveries / n;
  state.counters["x_plain"] = ownNs / std::chrono::duration<double, std::nano>(plain).count();
  if constexpr (kOurs) state.counters["x_signals2"] = std::chrono::duration<double, std::nano>(signals2).count() / ownNs;
}

void BM_PlainFunctionLoop(benchmark::State& state) { Deliver<PlainLoop>(state); }
void BM_SubjectDelivery(benchmark::State& state) { Deliver<SubjectDelivery>(state); }
void BM_HubStreamDelivery(benchmark::State& state) { Deliver<HubStreamDelivery>(state); }
void BM_Signals2Delivery(benchmark::State& state) { Deliver<Signals2Delivery>(state); }

BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(8)->Arg(64)->UseManualTime();
BENCHMARK(BM_SubjectDelivery)->Arg(1)->Arg(8)->Arg(64)->UseManualTime();
BENCHMARK(BM_HubStreamDelivery)->Arg(1)->Arg(8)->Arg(64)->UseManualTime();
BENCHMARK(BM_Signals2Delivery)->Arg(1)->Arg(8)->Arg(64)->UseManualTime();

}  // namespace
