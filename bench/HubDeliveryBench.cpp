// Cost of delivering one hub event, per subscriber, at 1, 8 and 64
// subscribers: our subject against a plain loop of std::function calls (the
// floor) and against Boost.Signals2, all in the same run; and the same
// delivery through a hub stream, which lives in the current world.
//
// Counters per benchmark:
//   ns_per_subscriber  time of one delivery divided by the subscriber count
//   allocs_per_delivery  heap allocations per delivery (goal: 0)
//   x_plain            time relative to the plain std::function loop, measured
//                      interleaved right after the benchmark (goal: <= 2)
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

// Best-of-batches nanoseconds per delivery, for the interleaved ratios.
template <class Sink>
double NsPerDelivery(Sink& sink) {
  constexpr int kBatch = 2000;
  double best = 1e300;
  for (int round = 0; round < 9; ++round) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) sink.Raise(i);
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / kBatch);
  }
  return best;
}

template <class Sink>
void Deliver(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Targets targets(n);
  Sink sink(targets);
  std::int64_t value = 0;
  const std::uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    sink.Raise(++value);
    benchmark::ClobberMemory();
  }
  const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;
  benchmark::DoNotOptimize(targets.counters.data());

  const double iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_delivery"] = static_cast<double>(allocs) / iterations;
  state.counters["ns_per_subscriber"] =
      benchmark::Counter(iterations * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

  // Ratios measured side by side in this run, so machine speed cancels out.
  Targets floorTargets(n);
  PlainLoop floor(floorTargets);
  double floorNs = 0.0, ownNs = 0.0;
  for (int pass = 0; pass < 3; ++pass) {
    floorNs += NsPerDelivery(floor);
    ownNs += NsPerDelivery(sink);
  }
  state.counters["x_plain"] = ownNs / floorNs;
  if constexpr (std::is_same_v<Sink, SubjectDelivery> || std::is_same_v<Sink, HubStreamDelivery>) {
    Targets boostTargets(n);
    Signals2Delivery boost(boostTargets);
    double boostNs = 0.0, subjectNs = 0.0;
    for (int pass = 0; pass < 3; ++pass) {
      boostNs += NsPerDelivery(boost);
      subjectNs += NsPerDelivery(sink);
    }
    state.counters["x_signals2"] = boostNs / subjectNs;
  }
}

void BM_PlainFunctionLoop(benchmark::State& state) { Deliver<PlainLoop>(state); }
void BM_SubjectDelivery(benchmark::State& state) { Deliver<SubjectDelivery>(state); }
void BM_HubStreamDelivery(benchmark::State& state) { Deliver<HubStreamDelivery>(state); }
void BM_Signals2Delivery(benchmark::State& state) { Deliver<Signals2Delivery>(state); }

BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_SubjectDelivery)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_HubStreamDelivery)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Signals2Delivery)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
