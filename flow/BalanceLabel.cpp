/*
 * Shows the balance on creation and again on two hub streams: one delivers the new value, the
 * other makes the label read the profile.
 */
#include "flow/BalanceLabel.h"

#include "data/Hub.h"
#include "profile/PlayerProfile.h"
#include "utility/StringCache.h"

namespace Flow {

void BalanceLabel::OnCreate() {
  _ltt.Add(Data::Hub::SoftCurrencyChanged.Subscribe([this](std::int64_t value) { Show(value); }));
  _ltt.Add(Data::Hub::ForceRefreshSoftCurrency.Subscribe([this] { Show(Profile::PlayerProfile::SoftCurrency()); }));
  Show(Profile::PlayerProfile::SoftCurrency());
}

void BalanceLabel::Show(std::int64_t balance) {
  if (text) text->text = Utility::StringCache::CachedString(balance);
}

}  // namespace Flow
