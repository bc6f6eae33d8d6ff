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
#include "engine/core/FreshOnCopy.h"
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
  engine::FreshOnCopy<engine::Subject<void>> Complete;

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
    bool operator==(const Flying&) const = default;
  };
  engine::FreshOnCopy<std::vector<Flying>> _coins;  // in flight, launched by this effect
  engine::FreshOnCopy<std::vector<Flying>> _recalled;  // scratch for DecommissionCoins, kept warm
  engine::FreshOnCopy<std::int32_t> _spawnedCoins;  // launched by the current shower
  engine::FreshOnCopy<float> _delayTimer;  // seconds until the next batch
  engine::FreshOnCopy<bool> _launching;  // registered for the frame pass
  engine::ReleaseList _ltt;            // released with the effect

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    UpdateSys::IUpdatable::VisitFields(v);
    v("_durationPerCoin", _durationPerCoin);
    v("_delayBetweenSpawns", _delayBetweenSpawns);
    v("_rndDelay", _rndDelay);
    v("_coinsToSpawn", _coinsToSpawn);
    v("_coinSpawnBatch", _coinSpawnBatch);
    v("_randomizationOffset", _randomizationOffset);
    v("_preWarmCoins", _preWarmCoins);
    v("_coinTemplate", _coinTemplate);
    v("_coinStart", _coinStart);
    v("_coinDestination", _coinDestination);
    v("_attachToTrm", _attachToTrm);
    v("Complete", Complete);
    v("_coins", _coins);
    v("_recalled", _recalled);
    v("_spawnedCoins", _spawnedCoins);
    v("_delayTimer", _delayTimer);
    v("_launching", _launching);
    v("_ltt", _ltt);
  }
};

}  // namespace FX::CoinFX
