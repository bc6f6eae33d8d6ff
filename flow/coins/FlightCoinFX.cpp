/*
 * Launches coins in timed batches and keeps a record of those still flying. DoAnimation checks the
 * setup and joins the frame pass; OnSystemUpdate counts the pause down and calls LaunchBatch until
 * the count is reached, then leaves the pass and raises Complete. _coins gains an entry per launch
 * and loses it through Forget, which the coin itself calls, or through DecommissionCoins, which
 * empties the set in one go.
 */
#include "flow/coins/FlightCoinFX.h"

#include <algorithm>
#include <cmath>

#include "data/Hub.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "flow/coins/FlightCoin.h"
#include "flow/coins/UIPoint.h"
#include "pooling/PoolingExt.h"
#include "update/UpdateSystemExt.h"

namespace FX::CoinFX {

void FlightCoinFX::OnCreate() {
  _ltt.Add(Data::Hub::Cleanup.Subscribe([this] { DecommissionCoins(); }));
}

void FlightCoinFX::OnStart() {
  Pooling::GenericPooler* pooler = Pooling::PoolingExt::GenericPooler();
  const engine::SceneObject* coin = _coinTemplate.Get();
  if (pooler == nullptr || coin == nullptr || _preWarmCoins <= 0) return;
  // With 40 wanted and 15 already there, only 25 are made.
  const int missing = _preWarmCoins - pooler->GetTotalObjectCount(coin);
  if (missing > 0) pooler->InitializeObjects(coin, missing, glm::vec3(0.0f), false);
}

void FlightCoinFX::OnDisable() {
  DecommissionCoins();
  StopLaunching();
}

void FlightCoinFX::OnDestroy() {
  StopLaunching();
  for (const Flying& f : _coins)
    if (FlightCoin* coin = f.handle.Get()) coin->SetLauncher(nullptr);
  _coins.clear();
  _ltt.ReleaseAll();
}

void FlightCoinFX::DoAnimation() {
  if (!_coinTemplate || !_coinStart || !_coinDestination || !_attachToTrm) {
    engine::Log::Error("FlightCoinFX:: A coin template, launch point, target and parent must be set; no coins fly",
                       this);
    // Raised even though nothing flew, so a listener waiting for the shower's end is not left
    // hanging.
    Complete.OnNext();
    return;
  }
  if (_coinSpawnBatch <= 0 || !(_coinsToSpawn > 0.0f)) {
    engine::Log::Warning("FlightCoinFX:: No coins to launch (batch " + std::to_string(_coinSpawnBatch) +
                             ", count " + std::to_string(_coinsToSpawn) + "); the shower is complete at once",
                         this);
    StopLaunching();
    Complete.OnNext();
    return;
  }
  if (!(_durationPerCoin > 0.0f)) {
    engine::Log::Warning("FlightCoinFX:: A flight time of " + std::to_string(_durationPerCoin) +
                             " s; the coins land at once",
                         this);
  }
  // Called during a launch, this restarts the count at 0 without registering twice; the shower cut
  // off raises no Complete of its own.
  _spawnedCoins = 0;
  if (!_launching) UpdateSys::UpdateSystemExt::StartUpdate(this);
  _launching = true;
}

void FlightCoinFX::OnSystemUpdate(float) {
  _delayTimer -= engine::Time::deltaTime();
  if (_delayTimer > 0.0f) return;
  LaunchBatch();
  if (static_cast<float>(_spawnedCoins) >= _coinsToSpawn) {
    // Leaving the pass first lets a Complete listener call DoAnimation at once; in the other order
    // StopLaunching would cancel that new shower.
    StopLaunching();
    Complete.OnNext();
  }
}

void FlightCoinFX::LaunchBatch() {
  if (_coinSpawnBatch <= 0) return;
  engine::SceneObject* start = _coinStart.Get();
  engine::SceneObject* destination = _coinDestination.Get();
  // A count of 12 in batches of 5 launches 5, 5 and 2; a fractional 2.5 launches 3, since 2 is
  // still below it.
  for (std::int32_t inBatch = 0; static_cast<float>(_spawnedCoins) < _coinsToSpawn && inBatch < _coinSpawnBatch;
       ++inBatch) {
    FlightCoin* coin = start != nullptr && destination != nullptr
                           ? Pooling::PoolingExt::Pool<FlightCoin>(_coinTemplate.Get())
                           : nullptr;
    if (coin == nullptr) {
      // Logged by the pool (or a reference went): the shower ends here
      // rather than asking again every frame.
      _spawnedCoins = static_cast<std::int32_t>(std::ceil(_coinsToSpawn));
      return;
    }
    coin->AttachTo(_attachToTrm.Get());
    const glm::vec3 p = Flow::PointOf(*start);
    const float dx = engine::Random::Range(-_randomizationOffset.x, _randomizationOffset.x);
    const float dy = engine::Random::Range(-_randomizationOffset.y, _randomizationOffset.y);
    const glm::vec3 from(p.x + dx, p.y + dy, p.z);
    coin->SetPosition(from);
    coin->DoAnimation(from, destination, _durationPerCoin);
    coin->SetLauncher(this);
    _coins.push_back(Flying{coin, engine::Handle<FlightCoin>(coin)});
    ++_spawnedCoins;
    // Overwritten by each coin, so the batch's last draw decides: 0.08 to 0.12 s with the
    // defaults.
    _delayTimer = _delayBetweenSpawns + engine::Random::Range(-_rndDelay, _rndDelay);
  }
}

void FlightCoinFX::DecommissionCoins() {
  // Each coin leaves the set as it goes back, so walk a copy.
  _recalled.clear();
  _recalled.swap(_coins);
  for (const Flying& f : _recalled) {
    if (FlightCoin* coin = f.handle.Get()) {
      // With no launcher the coin skips Forget, which would search a set already emptied.
      coin->SetLauncher(nullptr);
      coin->Decommission();
    }
  }
  _recalled.clear();
}

// Order in the set does not matter, so the last entry fills the gap. A coin not in the set is
// ignored.
void FlightCoinFX::Forget(FlightCoin* coin) {
  auto it = std::find_if(_coins.begin(), _coins.end(), [coin](const Flying& f) { return f.coin == coin; });
  if (it == _coins.end()) return;
  *it = _coins.back();
  _coins.pop_back();
}

void FlightCoinFX::StopLaunching() {
  if (_launching) UpdateSys::UpdateSystemExt::StopUpdate(this);
  _launching = false;
}

}  // namespace FX::CoinFX
