// Taking an object from a pool and giving it back once the pool is warm,
// against the floor: popping a pointer off a plain free list (a vector) and
// pushing it back, measured in the same run. Each result reports `x_floor`
// (goal <= 2 for the scene pools) and `allocs_per_op` (goal 0; malloc is
// counted as well as operator new).
//
// - GenericPool: one pool as the indicator roots and the visitor queue own
//   theirs: PoolFirst (the oldest available) and ReturnToPool, the pool's
//   bookkeeping alone; then Take, which also commissions the element (its
//   Commission runs, as every user's take does). Take also reports
//   `x_commission_floor`: against a free list that pops, calls the same
//   Commission and pushes, that is the user's own work taken out of the
//   comparison (the plain `x_floor` stays next to it).
// - PoolingExt: the game's path for coins: PoolingExt::Pool<T>(template)
//   through the scene's generic pooler, and the element's own Decommission
//   giving itself back through PoolingExt::ReturnToPool; also against the
//   commission floor (`x_commission_floor`), as Take.
// - Replaced: the first-in-first-out queue of weak handles the indicator
//   roots used before, for comparison.
// - ObjectPool: the lock-free free list; each take and give-back is an
//   atomic compare-and-swap, which a plain free list does not pay.
// - PooledHashSet: take, fill with eight numbers, give back (emptied).
// - IndicatorRoot: a visitor indicator from TopIconsRoot and back, with its
//   activation and deactivation (scene hooks), for the allocation count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/RingQueue.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "indicators/TopIconsRoot.h"
#include "pooling/GenericPool.h"
#include "pooling/GenericPooler.h"
#include "pooling/PoolingExt.h"
#include "support/AllocCounter.h"
#include "pooling/ObjectPool.h"
#include "pooling/collections/PooledHashSet.h"

using namespace Indicators;

namespace {

using Clock = std::chrono::steady_clock;

// A pooled element that does as little as an element can: the cost measured
// is the pool's.
class BenchCoin : public Pooling::IGenericPoolElement {
  ENGINE_COMPONENT(BenchCoin)
 public:
  std::uint64_t uses = 0;
  // Out of line, as any real element's is: the pool and the commission floor
  // below then make the same call, and neither can fold it into one add.
  [[gnu::noinline]] void Commission() override { ++uses; }
  void Decommission() override {
    if (IsCommissioned()) Pooling::PoolingExt::ReturnToPool(*this);
  }
};

struct Plain {
  std::uint64_t value = 0;
};

constexpr int kPoolSize = 16;  // about what a level's pools hold
constexpr int kOpsPerBatch = 1000;

// The floor: one pop and one push of a plain free list, kept out of line so
// the loop cannot be merged with its caller's.
[[gnu::noinline]] void FloorBatch(std::vector<void*>& freeList) {
  for (int i = 0; i < kOpsPerBatch; ++i) {
    void* item = freeList.back();
    freeList.pop_back();
    benchmark::DoNotOptimize(item);
    freeList.push_back(item);
  }
}

double Ops(const benchmark::State& state) { return static_cast<double>(state.iterations()) * kOpsPerBatch; }

double PerOp(const benchmark::State& state, Clock::duration spent) {
  return std::chrono::duration<double, std::nano>(spent).count() / Ops(state);
}

void Report(benchmark::State& state, Clock::duration spent, Clock::duration floorSpent, std::uint64_t allocs) {
  const double perOp = PerOp(state, spent);
  const double floorPerOp = PerOp(state, floorSpent);
  state.counters["ns_per_op"] = perOp;
  state.counters["floor_ns_per_op"] = floorPerOp;
  state.counters["x_floor"] = perOp / floorPerOp;
  state.counters["allocs_per_op"] = static_cast<double>(allocs) / Ops(state);
}

// Runs `batch` (kOpsPerBatch operations) per iteration after a warm-up, each
// time right after a floor batch of as many pops and pushes (and after
// `extraFloor`, when given, a second floor of the caller's), so that all are
// timed under the same conditions (a busy machine slows them alike).
// Allocations are counted over the subject's batches only. Returns the time
// spent in `extraFloor`.
template <class Batch, class ExtraFloor>
Clock::duration Measure(benchmark::State& state, Batch&& batch, ExtraFloor&& extraFloor) {
  std::vector<Plain> items(kPoolSize);
  std::vector<void*> freeList;
  freeList.reserve(kPoolSize);
  for (Plain& p : items) freeList.push_back(&p);
  for (int warm = 0; warm < 20; ++warm) {
    FloorBatch(freeList);
    extraFloor();
    batch();
  }
  Clock::duration spent{}, floorSpent{}, extraSpent{};
  std::uint64_t allocs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    FloorBatch(freeList);
    const auto t1 = Clock::now();
    extraFloor();
    const auto t2 = Clock::now();
    const std::uint64_t allocs0 = bench::AllocationCount();
    batch();
    allocs += bench::AllocationCount() - allocs0;
    const auto t3 = Clock::now();
    floorSpent += t1 - t0;
    extraSpent += t2 - t1;
    spent += t3 - t2;
  }
  Report(state, spent, floorSpent, allocs);
  return extraSpent;
}

template <class Batch>
void Measure(benchmark::State& state, Batch&& batch) {
  Measure(state, std::forward<Batch>(batch), [] {});
}

engine::SceneObject* CoinTemplate() {
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject* holder = scene.CreateObject("Templates");
  holder->SetActive(false);
  engine::SceneObject* tmpl = scene.CreateObject("Coin", holder);
  tmpl->AddComponent<BenchCoin>();
  return tmpl;
}

// The counter must see malloc, or "0 allocations" would mean nothing.
void BM_AllocCounterSeesMalloc(benchmark::State& state) {
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    void* p = std::malloc(64);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
  const double perIteration =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["allocs_per_iteration"] = perIteration;
  if (perIteration < 1.0) state.SkipWithError("the allocation counter does not see malloc");
}
BENCHMARK(BM_AllocCounterSeesMalloc);

void BM_Floor_FreeListPopPush(benchmark::State& state) {
  std::vector<Plain> items(kPoolSize);
  std::vector<void*> freeList;
  for (Plain& p : items) freeList.push_back(&p);
  for (auto _ : state) FloorBatch(freeList);
  state.counters["ns_per_op"] = benchmark::Counter(static_cast<double>(state.iterations()) * kOpsPerBatch,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_FreeListPopPush);

// The pool's own bookkeeping, as a free list's: the oldest available element
// moved to in use, and back.
void BM_GenericPool_PoolFirstReturn(benchmark::State& state) {
  engine::SceneObject* tmpl = CoinTemplate();
  Pooling::GenericPool pool(tmpl, tmpl->GetParent());
  pool.InitializeObjects(kPoolSize, false);
  Measure(state, [&] {
    for (int i = 0; i < kOpsPerBatch; ++i) {
      BenchCoin* coin = pool.PoolFirst<BenchCoin>();
      benchmark::DoNotOptimize(coin);
      pool.ReturnToPool(*coin);
    }
  });
  engine::Scene::Current().Clear();
}
BENCHMARK(BM_GenericPool_PoolFirstReturn);

// For comparison, what the indicator roots did before they had pools: a
// first-in-first-out queue of weak handles, popped and pushed.
void BM_Replaced_RingQueueOfHandles(benchmark::State& state) {
  engine::SceneObject* tmpl = CoinTemplate();
  Pooling::GenericPool pool(tmpl, tmpl->GetParent());
  pool.InitializeObjects(kPoolSize, false);
  engine::RingQueue<engine::Handle<BenchCoin>> queue;
  pool.ForEachAvailable([&](Pooling::IGenericPoolElement& e) { queue.emplace_back(static_cast<BenchCoin*>(&e)); });
  Measure(state, [&] {
    for (int i = 0; i < kOpsPerBatch; ++i) {
      BenchCoin* coin = queue.front().Get();
      queue.pop_front();
      benchmark::DoNotOptimize(coin);
      queue.emplace_back(coin);
    }
  });
  engine::Scene::Current().Clear();
}
BENCHMARK(BM_Replaced_RingQueueOfHandles);

// The second floor of Take: a plain free list of coins that calls each
// coin's Commission between the pop and the push, as a hand-written pool of
// coins would, and as the pool itself calls it (directly: every element of
// the pool is exactly a BenchCoin).
[[gnu::noinline]] void CommissionFloorBatch(std::vector<BenchCoin*>& freeList) {
  for (int i = 0; i < kOpsPerBatch; ++i) {
    BenchCoin* coin = freeList.back();
    freeList.pop_back();
    coin->BenchCoin::Commission();
    benchmark::DoNotOptimize(coin);
    freeList.push_back(coin);
  }
}

// Measure, with the commission floor as the second floor, over coins of its
// own made from `tmpl` (outside any pool); also reports
// `x_commission_floor`.
template <class Batch>
void MeasureWithCommissionFloor(benchmark::State& state, const engine::SceneObject* tmpl, Batch&& batch) {
  std::vector<BenchCoin*> coins;
  for (int i = 0; i < kPoolSize; ++i)
    coins.push_back(engine::Scene::Current().Clone(*tmpl, tmpl->GetParent())->GetComponent<BenchCoin>());
  const Clock::duration commissionFloor =
      Measure(state, std::forward<Batch>(batch), [&] { CommissionFloorBatch(coins); });
  const double commissionFloorPerOp = PerOp(state, commissionFloor);
  state.counters["commission_floor_ns_per_op"] = commissionFloorPerOp;
  state.counters["x_commission_floor"] = state.counters["ns_per_op"] / commissionFloorPerOp;
}

// The same as handed out to a user: commissioned (the element's own
// Commission runs) and given back.
void BM_GenericPool_TakeGiveBack(benchmark::State& state) {
  engine::SceneObject* tmpl = CoinTemplate();
  Pooling::GenericPool pool(tmpl, tmpl->GetParent());
  pool.InitializeObjects(kPoolSize, false);
  MeasureWithCommissionFloor(state, tmpl, [&] {
    for (int i = 0; i < kOpsPerBatch; ++i) {
      BenchCoin* coin = pool.Take<BenchCoin>();
      benchmark::DoNotOptimize(coin);
      pool.ReturnToPool(*coin);
    }
  });
  engine::Scene::Current().Clear();
}
BENCHMARK(BM_GenericPool_TakeGiveBack);

void BM_PoolingExt_PoolAndDecommission(benchmark::State& state) {
  engine::Scene& scene = engine::Scene::Current();
  scene.CreateObject("Pools")->AddComponent<Pooling::GenericPooler>();
  engine::SceneObject* tmpl = CoinTemplate();
  Pooling::PoolingExt::SustainPool(tmpl, kPoolSize, glm::vec3(0.0f));
  // Each take makes the element's Commission call, which a plain free list
  // does not: against the commission floor the path's own cost shows. The
  // template is held by value, as a caller holds its template in a field: a
  // reference to this frame would add a load before every request that no
  // caller makes.
  MeasureWithCommissionFloor(state, tmpl, [tmpl] {
    for (int i = 0; i < kOpsPerBatch; ++i) {
      BenchCoin* coin = Pooling::PoolingExt::Pool<BenchCoin>(tmpl);
      benchmark::DoNotOptimize(coin);
      coin->Decommission();
    }
  });
  state.counters["copies_made"] = Pooling::PoolingExt::GenericPooler()->GetTotalObjectCount(tmpl) - kPoolSize;
  scene.Clear();
}
BENCHMARK(BM_PoolingExt_PoolAndDecommission);

void BM_ObjectPool_AllocateFree(benchmark::State& state) {
  Utility::ObjectPool<Plain> pool([] { return new Plain(); }, kPoolSize);
  Measure(state, [&] {
    for (int i = 0; i < kOpsPerBatch; ++i) {
      Plain* p = pool.Allocate();
      benchmark::DoNotOptimize(p);
      pool.Free(p);
    }
  });
}
BENCHMARK(BM_ObjectPool_AllocateFree);

void BM_PooledHashSet_TakeFillGiveBack(benchmark::State& state) {
  using Set = Utility::Collections::PooledHashSet<int>;
  Measure(state, [&] {
    for (int i = 0; i < kOpsPerBatch; ++i) {
      Set* set = Set::GetInstance();
      for (int v = 0; v < 8; ++v) set->insert(v * 7 + i);
      benchmark::DoNotOptimize(set);
      set->Free();
    }
  });
}
BENCHMARK(BM_PooledHashSet_TakeFillGiveBack);

void BM_IndicatorRoot_GetRelease(benchmark::State& state) {
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject* templates = scene.CreateObject("Templates");
  templates->SetActive(false);
  auto* icons = scene.CreateObject("Visitor Indicator", templates)->AddComponent<TopIcons>();
  engine::SceneObject* rootObject = scene.CreateObject("Top Icons");
  rootObject->SetActive(false);
  auto* root = rootObject->AddComponent<TopIconsRoot>();
  root->topIconsTemplate = icons;
  root->preWarmSmallIcons = kPoolSize;
  rootObject->SetActive(true);
  Measure(state, [&] {
    for (int i = 0; i < kOpsPerBatch; ++i) {
      TopIcons* group = root->GetSmallIcon();
      benchmark::DoNotOptimize(group);
      root->Release(group);
    }
  });
  state.counters["copies_made"] = root->SmallIconPool().GetTotalObjectCount() - kPoolSize;
  scene.Clear();
}
BENCHMARK(BM_IndicatorRoot_GetRelease);

}  // namespace
