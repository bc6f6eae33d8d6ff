#pragma once
// A shower of coins from a launch point to a target (the HUD counter, or the
// win screen's): `_coinsToSpawn` coins from the generic pooler, in batches
// of `_coinSpawnBatch` about `_delayBetweenSpawns` apart, each starting at a
// random offset around the launch point.
//
// Promises:
// - DoAnimation starts a new shower; coins of an earlier one go on flying.
//   Every coin is tracked from launch until it lands or is given back, so
//   disabling the effect or the hub's Cleanup returns every coin still in
//   flight to its pool at once, and a landed coin is never recalled (it may
//   already fly for another effect).
// - Complete is raised in the frame pass that launches the last coin, while
//   coins still fly; a shower of no coins (a batch or a count of 0 or less)
//   completes at once with a warning.
// - In the frame pass only while launching. Subscriptions end with it.
// - With `_preWarmCoins` > 0 the pool holds at least that many coins of the
//   template once the effect has started, so a shower makes no objects.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/reactive/Subject.h"
#include "update/IUpdatable.h"

namespace FX::CoinFX {

class FlightCoin;

class FlightCoinFX : public engine::Component, public UpdateSys::IUpdatable {
  ENGINE_COMPONENT(FlightCoinFX)
 public:
  FlightCoinFX() = default;
  // A copy keeps the authored settings; streams, coins and timers are its own.
  FlightCoinFX(const FlightCoinFX& other)
      : engine::Component(other),
        IUpdatable(other),
        _durationPerCoin(other._durationPerCoin),
        _delayBetweenSpawns(other._delayBetweenSpawns),
        _rndDelay(other._rndDelay),
        _coinsToSpawn(other._coinsToSpawn),
        _coinSpawnBatch(other._coinSpawnBatch),
        _randomizationOffset(other._randomizationOffset),
        _preWarmCoins(other._preWarmCoins),
        _coinTemplate(other._coinTemplate),
        _coinStart(other._coinStart),
        _coinDestination(other._coinDestination),
        _attachToTrm(other._attachToTrm) {}

  // Coin flight animation.
  float _durationPerCoin = 0.3f;     // seconds of each coin's flight before its jitter
  float _delayBetweenSpawns = 0.1f;  // seconds between batches
  float _rndDelay = 0.02f;           // the pause's jitter, +/- seconds
  float _coinsToSpawn = 20.0f;       // coins per shower
  std::int32_t _coinSpawnBatch = 5;  // coins launched together
  glm::vec2 _randomizationOffset{100.0f, 100.0f};  // start offset range, +/- pixels
  std::int32_t _preWarmCoins = 40;   // coins made ahead in the pool (two showers overlap)
  engine::Handle<engine::SceneObject> _coinTemplate;     // carries a FlightCoin; must be set
  engine::Handle<engine::SceneObject> _coinStart;        // launch point; must be set
  engine::Handle<engine::SceneObject> _coinDestination;  // target, read every frame; must be set
  engine::Handle<engine::SceneObject> _attachToTrm;      // parent of flying coins; must be set

  // Raised when the last coin of a shower has been launched.
  engine::Subject<void> Complete;

  // Starts a shower (see the promises).
  void DoAnimation();
  // Gives every coin still in flight back to its pool.
  void DecommissionCoins();
  void OnSystemUpdate(float deltaTime) override;

  // Coins launched by this effect and not yet landed or given back.
  std::size_t CoinsInFlight() const { return _coins.size(); }
  bool IsLaunching() const { return _launching; }
  std::int32_t SpawnedCoins() const { return _spawnedCoins; }

 private:
  friend class FlightCoin;
  // A coin of this effect landed or went back to its pool.
  void Forget(FlightCoin* coin);
  void LaunchBatch();
  void StopLaunching();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A coin in flight, by address (how a dying coin finds itself) and by
  // weak handle (so a coin destroyed with the effect is never touched).
  struct Flying {
    FlightCoin* coin;
    engine::Handle<FlightCoin> handle;
  };
  std::vector<Flying> _coins;     // in flight, launched by this effect
  std::vector<Flying> _recalled;  // scratch for DecommissionCoins, kept warm
  std::int32_t _spawnedCoins = 0;      // launched by the current shower
  float _delayTimer = 0.0f;            // seconds until the next batch
  bool _launching = false;             // registered for the frame pass
  engine::ReleaseList _ltt;            // released with the effect
};

}  // namespace FX::CoinFX
