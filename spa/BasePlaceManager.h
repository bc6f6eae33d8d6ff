#pragma once
// Owns the ordered list of one kind of place in a level and sells the locked
// ones, one by one in list order, through one unlock button with a price
// badge. Keeps the button's tappability in step with the balance and tells
// its listeners after every purchase.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/ReleaseList.h"
#include "indicators/Ghost3DButton.h"
#include "indicators/UnlockBadge.h"
#include "spa/BasicPlace.h"

namespace Spa {

class BasePlaceManager : public engine::Component {
 public:
  engine::Handle<Indicators::Ghost3DButton> unlockButton;  // authored
  std::vector<engine::Handle<BasicPlace>> placeList;  // every place below, locked ones too, hierarchy order
  // Raised after every purchase; each listener holds its subscription in a
  // release list of its own, so it ends with the listener.
  engine::FreshOnCopy<engine::Subject<void>> OnUnlocked;

  BasePlaceManager() = default;

  // The next place's price (never below 0), or 0 when nothing is locked.
  virtual std::int64_t GetCurrentPrice() const;
  // Places button and badge at the next place, or retires them when none is left.
  void ShowUnlockButtonOnNext();
  void CheckInteractable();
  // Button interactable and badge look = whether `softCurrency` covers the price.
  void OnValueChanged(std::int64_t softCurrency);
  // Subscribes OnValueChanged to balance changes, once per manager.
  void SubscribeToValueChange();
  // The purchase of the next place (bound to the button's tap).
  void OnUnlockButton();
  // Number of unlocked places in placeList.
  std::int32_t GetUnlockedIndex() const;
  // Unlocks the first `idx` places (fewer if the list is shorter), then moves
  // the button on and re-checks affordability.
  void SetUnlockedIndex(std::int32_t idx);
  // The first unlocked place without / with a visitor, or nullptr.
  BasicPlace* GetFree() const;
  BasicPlace* GetOccupied() const;
  bool AllUnlocked() const { return allUnlocked; }
  // The price badge, taken from the badge pool on first use (nullptr while
  // there is no pool).
  Indicators::UnlockBadge* GetUnlockBadge();
  // The first locked place in list order, or nullptr.
  BasicPlace* NextPlace() const;

 protected:
  // The creation steps; may run again (a level restart) without doubling
  // either hub subscription.
  void OnCreate() override;
  // Gives the badge back to the pool.
  void OnDisable() override;

 private:
  engine::ReleaseList _ltt;        // released when the manager is destroyed
  engine::FreshOnCopy<bool> _subscribed;  // the balance subscription exists
  engine::FreshOnCopy<bool> _refreshSubscribed; // the ForceRefreshSoftCurrency subscription exists
  engine::FreshOnCopy<bool> allUnlocked;  // set once no locked place remains; never cleared
  engine::FreshOnCopy<engine::Handle<Indicators::UnlockBadge>> _unlockBadge;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("unlockButton", unlockButton);
    v("placeList", placeList);
    v("OnUnlocked", OnUnlocked);
    v("_ltt", _ltt);
    v("_subscribed", _subscribed);
    v("_refreshSubscribed", _refreshSubscribed);
    v("allUnlocked", allUnlocked);
    v("_unlockBadge", _unlockBadge);
  }
};

}  // namespace Spa
