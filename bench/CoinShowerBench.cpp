// Coin showers in steady play: eight HUD effects, each starting a new shower
// of 20 pooled coins as soon as the last one's coins are all out, advanced by
// the update scheduler's frame pass (launches, flights, landings, the pool
// taking coins back), against the floor: a hand-written loop that moves the
// same number of widgets along the same straight lines to the same target,
// reading the clock once per pass. Reports `x_floor`, `coins_in_flight` and
// `allocs_per_frame` (goal 0: the pool is warm and nothing is made).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIRect.h"
#include "flow/coins/FlightCoin.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/coins/UIPoint.h"
#include "pooling/GenericPooler.h"
#include "support/AllocCounter.h"
#include "support/BestPass.h"
#include "update/UpdateSystem.h"

namespace {

using engine::SceneObject;
using FX::CoinFX::FlightCoin;
using FX::CoinFX::FlightCoinFX;

constexpr float kDelta = 1.0f / 60.0f;
constexpr int kEffects = 8;

SceneObject* Widget(const char* name, SceneObject* parent, glm::vec2 at) {
  SceneObject* o = engine::Scene::Current().CreateObject(name, parent);
  auto* rect = o->AddComponent<engine::UIRect>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->sizeDelta = {64, 64};
  rect->anchoredPosition = at;
  return o;
}

// The clock step and the scheduler's frame cycle.
void CoinPass() {
  engine::Time::BeginFrame(kDelta);
  engine::Dispatcher::Run(engine::DispatchPhase::Frame);
}

struct FloorCoin {
  SceneObject* object;
  glm::vec3 from;
  double startTime;
  float duration;
};

// The floor: the same straight-line moves written by hand, out of line, each
// result written to its widget so nothing folds away; a coin that arrives
// starts again, as a fresh coin would.
[[gnu::noinline]] void FloorPass(std::vector<FloorCoin>& coins, const SceneObject& target) {
  engine::Time::BeginFrame(kDelta);
  const double now = engine::Time::time();
  for (FloorCoin& c : coins) {
    double t = (now - c.startTime) / c.duration;
    if (t >= 1.0) {
      t = 1.0;
      c.startTime = now;
    }
    const glm::vec3 end = Flow::PointOf(target);
    Flow::PlaceAt(*c.object, c.from + static_cast<float>(t) * (end - c.from));
  }
}

using bench::BestNanosPerPass;

void BM_CoinShowers(benchmark::State& state) {
  engine::Scene& scene = engine::Scene::Current();
  UpdateSys::UpdateSystem::Init();
  scene.CreateObject("Pools")->AddComponent<Pooling::GenericPooler>();
  SceneObject* templates = scene.CreateObject("Templates");
  templates->SetActive(false);
  SceneObject* coinTemplate = Widget("Coin", templates, {0, 0});
  coinTemplate->AddComponent<FlightCoin>();
  SceneObject* start = Widget("Start", nullptr, {300, 500});
  SceneObject* target = Widget("Counter", nullptr, {370, 1825});
  SceneObject* layer = Widget("Coins", nullptr, {0, 0});

  std::vector<FlightCoinFX*> effects;
  engine::ReleaseList subscriptions;
  for (int i = 0; i < kEffects; ++i) {
    auto* fx = scene.CreateObject("Effect")->AddComponent<FlightCoinFX>();
    fx->_coinTemplate = coinTemplate;
    fx->_coinStart = start;
    fx->_coinDestination = target;
    fx->_attachToTrm = layer;
    fx->_preWarmCoins = 60 * kEffects;
    subscriptions.Subscribe(fx->Complete, [fx] { fx->DoAnimation(); });
    effects.push_back(fx);
  }
  CoinPass();  // start hooks: the pool is pre-warmed
  for (FlightCoinFX* fx : effects) fx->DoAnimation();
  for (int warm = 0; warm < 240; ++warm) CoinPass();

  std::size_t flying = 0;
  for (FlightCoinFX* fx : effects) flying += fx->CoinsInFlight();
  std::vector<FloorCoin> floor;
  for (std::size_t i = 0; i < flying; ++i) {
    SceneObject* o = Widget("Floor Coin", layer, {0, 0});
    floor.push_back({o, glm::vec3(300.0f + static_cast<float>(i % 7), 500.0f, 0.0f), engine::Time::time(),
                     0.3f + 0.001f * static_cast<float>(i % 11)});
  }
  const double floorNanos = BestNanosPerPass([&] { FloorPass(floor, *target); });
  const double coinNanos = BestNanosPerPass(CoinPass);

  int busy = 0;  // effects with coins out when the run ends
  const std::uint64_t allocs0 = bench::AllocationCount();
  for (auto _ : state) {
    CoinPass();
    benchmark::ClobberMemory();
  }
  const std::uint64_t allocs = bench::AllocationCount() - allocs0;
  const double iterations = static_cast<double>(state.iterations());
  for (FlightCoinFX* fx : effects) busy += fx->CoinsInFlight() > 0 ? 1 : 0;
  state.counters["coins_in_flight"] = static_cast<double>(flying);
  state.counters["ns_per_coin"] = coinNanos / static_cast<double>(flying);
  state.counters["floor_ns_per_coin"] = floorNanos / static_cast<double>(flying);
  state.counters["x_floor"] = coinNanos / floorNanos;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / iterations;
  if (flying == 0 || busy == 0) state.SkipWithError("no coins were flying");
}
BENCHMARK(BM_CoinShowers);

}  // namespace
