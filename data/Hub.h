#pragma once
// The game-wide event hub: seventeen streams through which the session flow,
// HUD, settings, rate-us prompt and analytics learn of game-wide happenings.
//
// Access: the streams are static data members, used as
//   SignalExt::Fire(Data::Hub::SoftCurrencyChanged, balance);
//   _ltt.Add(Data::Hub::LevelComplete.Subscribe([this] { OnLevelComplete(); }));
// They are constinit (usable from any start-up code, whatever the order of
// initialisation across files), never completed or replaced, and live for
// the whole process.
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

namespace Data {

class Hub {
 public:
  Hub() = delete;

  // Declaration order is part of the hub's description; keep it.
  static constinit inline engine::Subject<void> Cleanup;                                // return every flying coin
  static constinit inline engine::Subject<void> GameStarted;                            // play pressed
  static constinit inline engine::Subject<const Levels::LevelData*> GenerateLevel;      // a level is about to be shown
  static constinit inline engine::Subject<Levels::LevelMetaData> LevelGenerationCompleted;  // the level was generated
  static constinit inline engine::Subject<float> LevelProgressChanged;                  // level progress in [0, 1]
  static constinit inline engine::Subject<void> LevelComplete;                          // won; counter not yet advanced
  static constinit inline engine::Subject<void> LevelFailed;                            // lost
  static constinit inline engine::Subject<void> LoadLevel;                              // (re)generate the current level
  static constinit inline engine::Subject<void> RequestLobbyTransition;                 // back to the lobby
  static constinit inline engine::Subject<void> CoinFlightComplete;                     // one coin arrived
  static constinit inline engine::Subject<std::int64_t> SoftCurrencyChanged;            // the new balance (>= 0)
  static constinit inline engine::Subject<bool> VibroDisabled;                          // true = vibration off
  static constinit inline engine::Subject<bool> SoundDisabled;                          // true = sound off
  static constinit inline engine::Subject<RateUs::RateUsRequest> ShowRateUs;            // open or skip the prompt
  static constinit inline engine::Subject<void> RestorePurchases;                       // settings button
  static constinit inline engine::Subject<Analytics::RateUsTrackData> TrackRateUs;      // prompt outcome
  static constinit inline engine::Subject<void> ForceRefreshSoftCurrency;               // re-read the profile balance
};

}  // namespace Data
