#pragma once
// The game-wide event hub: seventeen streams through which the session flow,
// HUD, settings, rate-us prompt and analytics learn of game-wide happenings.
//
// Access: the streams read as static data members, used as
//   SignalExt::Fire(Data::Hub::SoftCurrencyChanged, balance);
//   _ltt.Add(Data::Hub::LevelComplete.Subscribe([this] { OnLevelComplete(); }));
// Each is the current world's stream of that name (engine/reactive/WorldSubject.h):
// made on first use, never completed or replaced, gone with its world.
//
// Promises (those of engine::Subject): delivery is synchronous, in
// subscription order, and nested raises complete before the outer delivery
// goes on. Raising a stream nobody listens to does nothing. Listeners are not
// guarded: a listener must not throw. Components hand every subscription to
// their release list `_ltt`, so it ends exactly when the component is
// destroyed; disabled or pooled components keep listening.

#include <cstdint>

#include "data/LevelData.h"
#include "data/LevelMetaData.h"
#include "data/RateUsRequest.h"
#include "data/RateUsTrackData.h"
#include "data/SignalExt.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/WorldSubject.h"

namespace Data {

class Hub {
 public:
  Hub() = delete;

  // Declaration order is part of the hub's description; keep it.

  // return every flying coin
  static constexpr engine::WorldSubject<void, struct CleanupStream> Cleanup{};
  // play pressed
  static constexpr engine::WorldSubject<void, struct GameStartedStream> GameStarted{};
  // a level is about to be shown
  static constexpr engine::WorldSubject<const Levels::LevelData*, struct GenerateLevelStream> GenerateLevel{};
  // the level was generated
  static constexpr engine::WorldSubject<Levels::LevelMetaData, struct LevelGenerationCompletedStream> LevelGenerationCompleted{};
  // level progress in [0, 1]
  static constexpr engine::WorldSubject<float, struct LevelProgressChangedStream> LevelProgressChanged{};
  // won; counter not yet advanced
  static constexpr engine::WorldSubject<void, struct LevelCompleteStream> LevelComplete{};
  // lost
  static constexpr engine::WorldSubject<void, struct LevelFailedStream> LevelFailed{};
  // (re)generate the current level
  static constexpr engine::WorldSubject<void, struct LoadLevelStream> LoadLevel{};
  // back to the lobby
  static constexpr engine::WorldSubject<void, struct RequestLobbyTransitionStream> RequestLobbyTransition{};
  // one coin arrived
  static constexpr engine::WorldSubject<void, struct CoinFlightCompleteStream> CoinFlightComplete{};
  // the new balance (>= 0)
  static constexpr engine::WorldSubject<std::int64_t, struct SoftCurrencyChangedStream> SoftCurrencyChanged{};
  // true = vibration off
  static constexpr engine::WorldSubject<bool, struct VibroDisabledStream> VibroDisabled{};
  // true = sound off
  static constexpr engine::WorldSubject<bool, struct SoundDisabledStream> SoundDisabled{};
  // open or skip the prompt
  static constexpr engine::WorldSubject<RateUs::RateUsRequest, struct ShowRateUsStream> ShowRateUs{};
  // settings button
  static constexpr engine::WorldSubject<void, struct RestorePurchasesStream> RestorePurchases{};
  // prompt outcome
  static constexpr engine::WorldSubject<Analytics::RateUsTrackData, struct TrackRateUsStream> TrackRateUs{};
  // re-read the profile balance
  static constexpr engine::WorldSubject<void, struct ForceRefreshSoftCurrencyStream> ForceRefreshSoftCurrency{};
};

}  // namespace Data
