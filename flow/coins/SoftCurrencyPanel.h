#pragma once
// The HUD's coin counter. It either follows the balance (every change is
// shown at once) or, when asked, counts from an earlier value to the current
// balance over `_allocateDuration` after `_delayBeforeAnim`, on the game clock.
//
// Promises:
// - A count always ends: it shows exactly the balance it was counting to and
//   raises AnimationComplete once, also for a duration of 0 or less (shown at
//   once when the delay has passed) and for balances too big for a float.
// - A new count replaces a running one; the replaced one raises nothing.
// - It is in the frame pass only while counting; a count goes on while the
//   panel is disabled. Its subscriptions end with it.
// - A panel with `_updateByDefault` = false ignores balance changes and
//   enabling, but still shows the balance on ForceRefreshSoftCurrency.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/UIText.h"
#include "update/IUpdatable.h"

namespace UI {

class SoftCurrencyPanel : public engine::Component, public UpdateSys::IUpdatable {
  ENGINE_COMPONENT(SoftCurrencyPanel)
 public:
  SoftCurrencyPanel() = default;

  float _allocateDuration = 0.8f;  // seconds of a count
  float _delayBeforeAnim = 0.4f;   // seconds between the request and the count
  bool _updateByDefault = true;    // follow the balance, and show it when enabled
  engine::Handle<engine::UIText> _valueText;  // the number; must be set

  // Raised once at the end of every count.
  engine::FreshOnCopy<engine::Subject<void>> AnimationComplete;

  // Shows `softCurrency` as a decimal integer (through the string cache).
  void SetValue(std::int64_t softCurrency);
  // Counts to the profile balance from that balance minus `currencyAdded`
  // (negative: a count down).
  void AnimateValuesToProfile(std::int64_t currencyAdded);
  // Follows SoftCurrencyChanged when `_updateByDefault`; once per panel.
  void SubscribeToValueChange();
  // One step of the count; `deltaTime` is not used (the game clock is).
  void OnSystemUpdate(float deltaTime) override;

  bool IsCounting() const { return _counting; }
  std::int64_t StartCurrency() const { return _startCurrency; }
  std::int64_t EndCurrency() const { return _endCurrency; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::FreshOnCopy<double> _startTime;  // game time at which the count moves
  engine::FreshOnCopy<std::int64_t> _startCurrency;  // the count goes from
  engine::FreshOnCopy<std::int64_t> _endCurrency;  // and to
  engine::FreshOnCopy<bool> _counting;  // registered for the frame pass
  engine::FreshOnCopy<bool> _sub;  // the balance subscription exists
  engine::ReleaseList _ltt;         // released with the panel

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    UpdateSys::IUpdatable::VisitFields(v);
    v("_allocateDuration", _allocateDuration);
    v("_delayBeforeAnim", _delayBeforeAnim);
    v("_updateByDefault", _updateByDefault);
    v("_valueText", _valueText);
    v("AnimationComplete", AnimationComplete);
    v("_startTime", _startTime);
    v("_startCurrency", _startCurrency);
    v("_endCurrency", _endCurrency);
    v("_counting", _counting);
    v("_sub", _sub);
    v("_ltt", _ltt);
  }
};

}  // namespace UI
