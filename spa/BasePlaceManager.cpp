/*
 * Treats the scene as the record of what is sold: a place counts as unlocked while its own scene
 * object is active, and each query walks placeList to read that flag afresh. Creation collects the
 * places, points the button and badge at the first inactive one and subscribes to the balance. A
 * purchase then takes the price, activates that place and moves the button on. Balance changes,
 * forced refreshes and direct checks all end in OnValueChanged, which compares the balance with
 * the current price.
 */
#include "spa/BasePlaceManager.h"

#include "data/Hub.h"
#include "engine/text/NumberFormat.h"
#include "indicators/UnlockBadgeRoot.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicMassageTable.h"
#include "spa/CurrencyFeedback.h"
#include "utility/Saturating.h"

using namespace Indicators;

namespace Spa {

void BasePlaceManager::OnCreate() {
  // The list is rebuilt on each run; without the clear a restart would enter each place twice, and
  // GetUnlockedIndex would count double.
  placeList.clear();
  std::vector<BasicPlace*> found;
  sceneObject()->GetComponentsInChildren<BasicPlace>(found, true);
  for (BasicPlace* p : found) placeList.emplace_back(p);

  ShowUnlockButtonOnNext();
  if (unlockButton) unlockButton->SetAction([this] { OnUnlockButton(); });
  // The creation steps run again for every level shown (ReStart); the hub
  // subscriptions are made on the first run only.
  if (!_refreshSubscribed) {
    _refreshSubscribed = true;
    _ltt.Add(Data::Hub::ForceRefreshSoftCurrency.Subscribe(
        [this] { OnValueChanged(Profile::PlayerProfile::SoftCurrency()); }));
  }
  SubscribeToValueChange();
  CheckInteractable();
}

// The hub subscriptions stay, so balance changes may still arrive afterwards. OnValueChanged then
// finds no badge and updates the button alone.
void BasePlaceManager::OnDisable() {
  if (_unlockBadge) {
    if (UnlockBadgeRoot* root = UnlockBadgeRoot::Instance()) root->Dispose(_unlockBadge.Get());
    _unlockBadge = nullptr;
  }
}

UnlockBadge* BasePlaceManager::GetUnlockBadge() {
  if (!_unlockBadge) {
    if (UnlockBadgeRoot* root = UnlockBadgeRoot::Instance()) _unlockBadge = root->Get();
  }
  return _unlockBadge.Get();
}

BasicPlace* BasePlaceManager::NextPlace() const {
  for (const auto& handle : placeList)
    if (BasicPlace* p = handle.Get(); p != nullptr && !p->sceneObject()->activeSelf()) return p;
  return nullptr;
}

std::int64_t BasePlaceManager::GetCurrentPrice() const {
  BasicPlace* next = NextPlace();
  return next != nullptr ? next->EffectivePrice() : 0;
}

// With no inactive place left, an empty list included, AllPlacesBought is raised on every call, so
// creation and SetUnlockedIndex can raise it as well as a purchase.
void BasePlaceManager::ShowUnlockButtonOnNext() {
  BasicPlace* next = NextPlace();
  UnlockBadge* badge = GetUnlockBadge();
  if (next == nullptr) {
    if (unlockButton) unlockButton->sceneObject()->SetActive(false);
    if (badge != nullptr) badge->sceneObject()->SetActive(false);
    allUnlocked = true;
    CurrencyFeedback::AllPlacesBought.OnNext();
    return;
  }
  if (unlockButton) {
    unlockButton->Set(next->sceneObject()->GetPosition(), next->sceneObject()->GetRotation());
    if (auto* table = dynamic_cast<BasicMassageTable*>(next)) unlockButton->SetPreference(table->Preference());
    const Ghost3DButton::VisualisationSetting* look = unlockButton->GetSetting();
    engine::SceneObject* anchor = unlockButton->BadgePlace();
    if (badge != nullptr && anchor != nullptr) {
      if (look != nullptr && look->rotate) {
        badge->Set(anchor->GetPosition(), anchor->GetRotation());
      } else {
        badge->Set(anchor->GetPosition());
      }
    }
  }
  if (badge != nullptr) {
    badge->Set(engine::NumberFormat::Shown(GetCurrentPrice()));
    badge->sceneObject()->SetActive(true);
  }
  CheckInteractable();
}

void BasePlaceManager::CheckInteractable() { OnValueChanged(Profile::PlayerProfile::SoftCurrency()); }

void BasePlaceManager::OnValueChanged(std::int64_t softCurrency) {
  bool affordable = softCurrency >= GetCurrentPrice();
  if (unlockButton) unlockButton->SetInteractable(affordable);
  // Reads the handle directly instead of GetUnlockBadge, so a mere balance change does not take a
  // badge from the pool.
  if (_unlockBadge) _unlockBadge->Set(affordable);
}

void BasePlaceManager::SubscribeToValueChange() {
  if (_subscribed) return;
  _subscribed = true;
  _ltt.Add(Data::Hub::SoftCurrencyChanged.Subscribe([this](std::int64_t value) { OnValueChanged(value); }));
}

void BasePlaceManager::OnUnlockButton() {
  BasicPlace* next = NextPlace();
  if (next == nullptr) return;
  // Read before Show, because once the place is active GetCurrentPrice speaks of the following
  // one. With prices 100 and 250 and a balance of 300, 100 is paid, and the button then compares
  // 200 with 250 and is not interactable.
  std::int64_t price = GetCurrentPrice();
  Profile::PlayerProfile::SetSoftCurrency(Utility::SaturatingSub(Profile::PlayerProfile::SoftCurrency(), price));
  CurrencyFeedback::PlaceBought.OnNext(price);
  next->Show();
  // Comes before OnUnlocked, so listeners already find the button moved on and AllUnlocked up to
  // date.
  ShowUnlockButtonOnNext();
  OnUnlocked.OnNext();
  // Saved once the callbacks have stored the unlock counts: a save between
  // the payment and the counts would keep the coins spent and the place not.
  Profile::PlayerProfile::RequestSave();
}

// A count, not a position: it matches what SetUnlockedIndex takes only while the active places
// form an unbroken run from the front.
std::int32_t BasePlaceManager::GetUnlockedIndex() const {
  std::int32_t n = 0;
  for (const auto& handle : placeList)
    if (BasicPlace* p = handle.Get(); p != nullptr && p->sceneObject()->activeSelf()) ++n;
  return n;
}

// Only opens places, without charging or raising OnUnlocked; those already open past `idx` stay
// open. The index is cast to signed so that a negative `idx` opens none.
void BasePlaceManager::SetUnlockedIndex(std::int32_t idx) {
  for (std::size_t i = 0; i < placeList.size() && static_cast<std::int32_t>(i) < idx; ++i)
    if (BasicPlace* p = placeList[i].Get()) p->Show();
  ShowUnlockButtonOnNext();
  CheckInteractable();
}

BasicPlace* BasePlaceManager::GetFree() const {
  for (const auto& handle : placeList)
    if (BasicPlace* p = handle.Get(); p != nullptr && p->sceneObject()->activeSelf() && p->IsFree()) return p;
  return nullptr;
}

BasicPlace* BasePlaceManager::GetOccupied() const {
  for (const auto& handle : placeList)
    if (BasicPlace* p = handle.Get(); p != nullptr && p->sceneObject()->activeSelf() && !p->IsFree()) return p;
  return nullptr;
}

}  // namespace Spa
