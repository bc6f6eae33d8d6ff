#include "audio/GameSoundCues.h"

#include "audio/PlaySound.h"
#include "data/Hub.h"
#include "profile/PlayerProfile.h"

namespace Audio {

void GameSoundCues::OnCreate() {
  _lastBalance = Profile::PlayerProfile::SoftCurrency();
  _ltt.Add(Data::Hub::SoftCurrencyChanged.Subscribe([this](std::int64_t balance) { OnBalance(balance); }));
  _ltt.Add(Data::Hub::LevelComplete.Subscribe([this] { Cue(LevelComplete.Get()); }));
  _ltt.Add(Data::Hub::LevelFailed.Subscribe([this] { Cue(LevelFailed.Get()); }));
  _ltt.Add(Data::Hub::GameStarted.Subscribe([this] { Cue(LevelStart.Get()); }));
  _ltt.Add(Data::Hub::CoinFlightComplete.Subscribe([this] { Cue(CoinLanded.Get()); }));
}

void GameSoundCues::Cue(PlaySound* sound) {
  if (sound != nullptr && sound->isActiveAndEnabled()) sound->Play();
}

void GameSoundCues::OnBalance(std::int64_t balance) {
  // Debug currency actions change the balance too and sound the same: they
  // stand for a payment or a purchase.
  if (balance > _lastBalance) Cue(Payment.Get());
  if (balance < _lastBalance) Cue(Purchase.Get());
  _lastBalance = balance;
}

}  // namespace Audio
