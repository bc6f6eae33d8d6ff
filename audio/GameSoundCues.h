#pragma once
// Plays the authored sounds of the game's hub happenings: a rising balance
// (a visitor paid: coins), a falling one (a purchase: the chime), a coin
// landing on the counter, a level complete (the fanfare), a failed level and
// the start of a level. Each cue is a PlaySound on a child object, so what plays is
// authored; a cue left empty is silent.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"

namespace Audio {

class PlaySound;

class GameSoundCues : public engine::Component {
  ENGINE_COMPONENT(GameSoundCues)
 public:
  GameSoundCues() = default;

  engine::Handle<PlaySound> Payment;
  engine::Handle<PlaySound> Purchase;
  engine::Handle<PlaySound> LevelComplete;
  engine::Handle<PlaySound> LevelFailed;
  engine::Handle<PlaySound> LevelStart;
  engine::Handle<PlaySound> CoinLanded;

  // Keeps a subscription the scene's assembly made for a cue (a stream this
  // folder cannot see) for exactly as long as the cues live.
  void Hold(engine::Subscription subscription) { _ltt.Add(std::move(subscription)); }
  // Plays `sound` if it is there and enabled.
  static void Cue(PlaySound* sound);

 protected:
  // Subscribes; the balance seen last starts as the profile's.
  void OnCreate() override;

 private:
  void OnBalance(std::int64_t balance);

  engine::FreshOnCopy<std::int64_t> _lastBalance;
  engine::ReleaseList _ltt;  // hub subscriptions, released with the component

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("Payment", Payment);
    v("Purchase", Purchase);
    v("LevelComplete", LevelComplete);
    v("LevelFailed", LevelFailed);
    v("LevelStart", LevelStart);
    v("CoinLanded", CoinLanded);
    v("_lastBalance", _lastBalance);
    v("_ltt", _ltt);
  }
};

}  // namespace Audio
