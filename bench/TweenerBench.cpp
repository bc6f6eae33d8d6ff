// Running two-state tweeners advanced by the update scheduler's frame pass,
// against the floor: a hand-written loop that eases the same scales of the
// same scene objects with the same easing, reading the clock once per pass,
// measured in the same run the same way (best of several timed rounds).
// Each result reports `x_floor` (goal <= 1.5) and `allocs_per_frame`
// (goal 0); the churn case starts, loops and finishes tweeners every frame,
// and the library case does the same with the tween library's sequences.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "support/AllocCounter.h"
#include "tweening/ABScaler.h"
#include "tweening/TweenExt.h"
#include "update/UpdateSystem.h"

namespace {

using Tweening::ABScaler;
using Tweening::TweenExt;
using Tweening::TweenType;

constexpr float kDelta = 1.0f / 60.0f;

// The end is far enough, and the duration long enough, that no tweener
// arrives however long the benchmark runs: every pass does a full update.
constexpr float kFarScale = 1.0e6f;
constexpr float kLongDuration = 1.0e7f;

// One frame's clock step and the scheduler's frame cycle (its frame pass
// with the running tweeners, then the empty second pass).
void TweenerPass() {
  engine::Time::BeginFrame(kDelta);
  engine::Dispatcher::Run(engine::DispatchPhase::Frame);
}

struct FloorValue {
  engine::SceneObject* target;
  glm::vec3 start;
  glm::vec3 end;
  double startTime;
  float duration;  // seconds, or a speed for MoveTowards
  float delay;     // seconds of delay left (the waiting case)
};

// The floor: what a hand-written loop over the same values does. Out of
// line, the type fixed at compile time (a hand-written loop knows its
// easing), the clock read once; every value's result is written to its scene
// object, so nothing can be folded away.
template <TweenType Type>
[[gnu::noinline]] void FloorPass(const std::vector<FloorValue>& values) {
  engine::Time::BeginFrame(kDelta);
  const double now = engine::Time::time();
  const float delta = engine::Time::deltaTime();
  for (const FloorValue& v : values) {
    glm::vec3 scale;
    if constexpr (Type == TweenType::MoveTowards) {
      scale = TweenExt::DoOperation(Type, v.target->localScale, v.end, delta * v.duration);
    } else {
      const float p = static_cast<float>((now - v.startTime) / v.duration);
      scale = TweenExt::DoOperation(Type, v.start, v.end, p);
    }
    v.target->localScale = TweenExt::ClampToPositive(scale);
  }
}

// The floor of the waiting case: the same values, each counting its delay
// down by the frame's delta and eased only once it has run out (it never
// does here), as the tweeners do; what is left between the two is the
// price of reaching each tweener.
[[gnu::noinline]] void WaitingFloorPass(std::vector<FloorValue>& values) {
  engine::Time::BeginFrame(kDelta);
  const double now = engine::Time::time();
  const float delta = engine::Time::deltaTime();
  for (FloorValue& v : values) {
    v.delay -= delta;
    if (v.delay > 0.0f) continue;
    const float p = static_cast<float>((now - v.startTime) / v.duration);
    v.target->localScale = TweenExt::ClampToPositive(TweenExt::DoOperation(TweenType::Lerp, v.start, v.end, p));
  }
}

// Nanoseconds of one call of `pass`: the best of many timed rounds, so that
// other work on the machine disturbs both sides as little as possible.
template <class Pass>
double BestNanosPerPass(Pass&& pass, std::size_t n) {
  const int passes = std::max(20, static_cast<int>(2'000'000 / n));
  double best = 1e30;
  for (int round = 0; round < 25; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) pass();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / passes);
  }
  return best;
}

// N objects, each with a scaler driving its own scale from 1 towards the
// far end, all running (or, `waiting`, all registered but in their delay).
struct Population {
  Population(std::size_t n, TweenType type, bool waiting = false) {
    UpdateSys::UpdateSystem::Init();
    for (std::size_t i = 0; i < n; ++i) {
      engine::SceneObject* o = engine::Scene::Current().CreateObject("Tweened");
      auto* s = o->AddComponent<ABScaler>();
      s->_objToScale = o;
      s->_tweenType = type;
      s->_scaleA = glm::vec3(1.0f);
      s->_scaleB = glm::vec3(kFarScale);
      s->_durationToB = type == TweenType::MoveTowards ? 1.0f : kLongDuration;
      s->_sqrTolerance = 0.0f;
      if (waiting) s->_delayBeforeB = kLongDuration;
      o->localScale = s->_scaleA;
      s->DoB();
      scalers.push_back(s);
      floor.push_back(FloorValue{o, s->_scaleA, s->_scaleB, engine::Time::time(), s->_durationToB,
                                 waiting ? kLongDuration : 0.0f});
    }
    TweenerPass();  // registers them
  }
  ~Population() {
    for (ABScaler* s : scalers) engine::Scene::Current().Destroy(s->sceneObject());
    engine::Scene::Current().FlushDestroyed();
    TweenerPass();
  }
  std::vector<ABScaler*> scalers;
  std::vector<FloorValue> floor;
};

template <TweenType Type>
void BM_RunningScalers(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Population pop(n, Type);
  const double floorNanos = BestNanosPerPass([&] { FloorPass<Type>(pop.floor); }, n);
  const double tweenerNanos = BestNanosPerPass(TweenerPass, n);
  const std::uint64_t allocs0 = bench::AllocationCount();
  for (auto _ : state) {
    TweenerPass();
    benchmark::ClobberMemory();
  }
  const std::uint64_t allocs = bench::AllocationCount() - allocs0;  // before the counters allocate
  const double iterations = static_cast<double>(state.iterations());
  state.counters["ns_per_tweener"] = tweenerNanos / static_cast<double>(n);
  state.counters["floor_ns_per_value"] = floorNanos / static_cast<double>(n);
  state.counters["x_floor"] = tweenerNanos / floorNanos;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / iterations;
  if (pop.scalers.front()->sceneObject()->localScale.x == 1.0f) state.SkipWithError("the scalers did not move");
}
BENCHMARK(BM_RunningScalers<TweenType::Lerp>)->Name("BM_RunningScalers/Lerp")->Arg(1000);
BENCHMARK(BM_RunningScalers<TweenType::InOutBack>)->Name("BM_RunningScalers/InOutBack")->Arg(1000);
BENCHMARK(BM_RunningScalers<TweenType::MoveTowards>)->Name("BM_RunningScalers/MoveTowards")->Arg(1000);

// The same scalers all in their delay: each is still walked by the pass,
// takes its delta and counts its delay down, and does nothing else; so does
// its floor. What is left of x_floor here is the price of the scheduler's
// entry and of reaching each tweener, before any easing.
void BM_WaitingScalers(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Population pop(n, TweenType::Lerp, true);
  const double floorNanos = BestNanosPerPass([&] { WaitingFloorPass(pop.floor); }, n);
  const double tweenerNanos = BestNanosPerPass(TweenerPass, n);
  for (auto _ : state) TweenerPass();
  state.counters["ns_per_tweener"] = tweenerNanos / static_cast<double>(n);
  state.counters["floor_ns_per_value"] = floorNanos / static_cast<double>(n);
  state.counters["x_floor"] = tweenerNanos / floorNanos;
}
BENCHMARK(BM_WaitingScalers)->Arg(1000);

// Whole frames of the runtime in which tweeners start, loop and finish:
// legs of 0.1 s; half the scalers ping-pong three turns and are started
// again when their loop ends, the other half play one leg and are sent back
// from their arrival event. Counts every allocation of the frame.
void BM_TweenerChurnFrames(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  UpdateSys::UpdateSystem::Init();
  std::vector<ABScaler*> scalers;
  engine::ReleaseList subscriptions;
  std::int64_t starts = 0;
  for (std::size_t i = 0; i < n; ++i) {
    engine::SceneObject* o = engine::Scene::Current().CreateObject("Churn");
    auto* s = o->AddComponent<ABScaler>();
    s->_objToScale = o;
    s->_tweenType = i % 3 == 0 ? TweenType::MoveTowards : (i % 3 == 1 ? TweenType::Lerp : TweenType::InOutBack);
    s->_scaleA = glm::vec3(1.0f);
    s->_scaleB = glm::vec3(2.0f);
    s->_durationToA = s->_durationToB = s->_tweenType == TweenType::MoveTowards ? 10.0f : 0.1f;
    s->_sqrTolerance = 0.001f;
    s->_loop = i % 2 == 0;
    s->_loopCount = 3;
    // Started again once idle: a finished loop or an arrival.
    auto restart = [s, &starts] {
      if (s->IsRunning()) return;
      ++starts;
      if (s->CurrentState() == Tweening::ABState::BState || s->sceneObject()->localScale.x > 1.5f) {
        s->DoA();
      } else {
        s->DoB();
      }
    };
    subscriptions.Subscribe(s->AReached, restart);
    subscriptions.Subscribe(s->BReached, restart);
    // Spread the starts so that some start and some finish in every frame.
    s->_delayBeforeB = static_cast<float>(i % 7) * kDelta;
    s->DoB();
    scalers.push_back(s);
  }
  for (int warm = 0; warm < 120; ++warm) engine::Runtime::Get().RunFrame(kDelta);
  starts = 0;
  const std::uint64_t allocs0 = bench::AllocationCount();
  for (auto _ : state) engine::Runtime::Get().RunFrame(kDelta);
  const std::uint64_t allocs = bench::AllocationCount() - allocs0;
  const double iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / iterations;
  state.counters["starts_per_frame"] = static_cast<double>(starts) / iterations;
  for (ABScaler* s : scalers) engine::Scene::Current().Destroy(s->sceneObject());
  engine::Runtime::Get().RunFrame(kDelta);
}
BENCHMARK(BM_TweenerChurnFrames)->Arg(1000);

// The tween library under the same kind of load: 1000 badges, each pulsing
// (a sequence of two scale tweens, as a table's badge does) and started again
// from its completion callback, with the starts spread over the frames.
// Counts every allocation of the frame; a finished tween's storage is reused.
void BM_LibraryPulseFrames(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  struct Badge {
    engine::SceneObject* object;
    std::int64_t* pulses;
    engine::Tween pulse;  // the running one, killed when the benchmark ends
    void Pulse() {
      ++*pulses;
      pulse = engine::Tweens::Sequence()
          .Append(engine::Tweens::Scale(object, 1.5f, 0.25f))
          .Append(engine::Tweens::Scale(object, 1.0f, 0.25f))
          .OnComplete([this] { Pulse(); });
    }
  };
  std::int64_t pulses = 0;
  std::vector<Badge> badges;
  badges.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    badges.push_back(Badge{engine::Scene::Current().CreateObject("Badge"), &pulses, {}});
  for (std::size_t i = 0; i < n; ++i) {
    Badge* badge = &badges[i];
    badge->pulse = engine::Tweens::Sequence()
                       .AppendInterval(static_cast<float>(i % 30) * kDelta)
                       .OnComplete([badge] { badge->Pulse(); });
  }
  for (int warm = 0; warm < 120; ++warm) engine::Runtime::Get().RunFrame(kDelta);
  pulses = 0;
  const std::uint64_t allocs0 = bench::AllocationCount();
  for (auto _ : state) engine::Runtime::Get().RunFrame(kDelta);
  const std::uint64_t allocs = bench::AllocationCount() - allocs0;
  const double iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / iterations;
  state.counters["pulses_started_per_frame"] = static_cast<double>(pulses) / iterations;
  state.counters["running_sequences"] = static_cast<double>(engine::Tweens::ActiveCount());
  // The callbacks point into `badges`: no pulse may outlive it.
  for (Badge& badge : badges) badge.pulse.Kill();
  for (Badge& badge : badges) engine::Scene::Current().Destroy(badge.object);
  engine::Runtime::Get().RunFrame(kDelta);
}
BENCHMARK(BM_LibraryPulseFrames)->Arg(1000);

// The counter itself: a malloc and an operator new each count once, so a
// zero above is a real zero.
void BM_AllocCounterSeesMallocAndNew(benchmark::State& state) {
  std::uint64_t seen = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    void* p = std::malloc(64);
    benchmark::DoNotOptimize(p);
    std::free(p);
    auto* q = new int(3);
    benchmark::DoNotOptimize(q);
    delete q;
    seen += bench::AllocationCount() - before;
  }
  state.counters["counted_per_pair"] = static_cast<double>(seen) / static_cast<double>(state.iterations());
  if (seen != 2 * static_cast<std::uint64_t>(state.iterations())) state.SkipWithError("the counter missed one");
}
BENCHMARK(BM_AllocCounterSeesMallocAndNew);

}  // namespace
