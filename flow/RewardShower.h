#pragma once
// What the win screen asks of its reward display: its own balance counter,
// set at once, and the shower of coins that counts that counter up to the
// profile's balance. When the shower has finished, `ShowerComplete` is
// raised; the win screen loads the next level a moment later.
//
// BalanceRewardShower is the plain member: it writes the balance at once and
// reports the shower finished on the next frame.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/UIText.h"

namespace UI::Screens {

class RewardShower : public engine::Component {
 public:
  engine::Subject<void> ShowerComplete;

  // The counter shows `balance` at once.
  virtual void ShowBalance(std::int64_t balance) = 0;
  // Coins fly for `reward` and the counter counts up to the profile balance.
  virtual void ShowerReward(std::int32_t reward) = 0;

 protected:
  RewardShower() = default;
  // A copy has a stream of its own.
  RewardShower(const RewardShower& other) : engine::Component(other) {}
};

class BalanceRewardShower : public RewardShower {
  ENGINE_COMPONENT(BalanceRewardShower)
 public:
  BalanceRewardShower() = default;
  BalanceRewardShower(const BalanceRewardShower& other) = default;

  engine::Handle<engine::UIText> _counterText;

  void ShowBalance(std::int64_t balance) override;
  void ShowerReward(std::int32_t reward) override;
  int ShowersStarted() const { return _showers; }

 private:
  engine::Routine Finish();
  int _showers = 0;
};

}  // namespace UI::Screens
