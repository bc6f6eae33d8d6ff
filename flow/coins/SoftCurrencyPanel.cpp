#include "flow/coins/SoftCurrencyPanel.h"

#include <algorithm>
#include <cmath>

#include "data/Hub.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberFormat.h"
#include "profile/PlayerProfile.h"
#include "update/UpdateSystemExt.h"
#include "utility/Saturating.h"

namespace UI {

void SoftCurrencyPanel::OnCreate() {
  _ltt.Add(Data::Hub::ForceRefreshSoftCurrency.Subscribe([this] { SetValue(Profile::PlayerProfile::SoftCurrency()); }));
  SubscribeToValueChange();
}

void SoftCurrencyPanel::OnEnable() {
  if (_updateByDefault) SetValue(Profile::PlayerProfile::SoftCurrency());
}

void SoftCurrencyPanel::OnDestroy() {
  if (_counting) UpdateSys::UpdateSystemExt::StopUpdate(this);
  _counting = false;
  _ltt.ReleaseAll();
}

void SoftCurrencyPanel::SetValue(std::int64_t softCurrency) {
  if (_valueText) _valueText->text = engine::NumberFormat::Shown(softCurrency);
}

void SoftCurrencyPanel::SubscribeToValueChange() {
  if (!_updateByDefault || _sub) return;
  _sub = true;
  _ltt.Add(Data::Hub::SoftCurrencyChanged.Subscribe([this](std::int64_t value) { SetValue(value); }));
}

void SoftCurrencyPanel::AnimateValuesToProfile(std::int64_t currencyAdded) {
  _startTime = engine::Time::time() + static_cast<double>(_delayBeforeAnim);
  _endCurrency = Profile::PlayerProfile::SoftCurrency();
  _startCurrency = Utility::SaturatingSub(_endCurrency, currencyAdded);
  if (!_counting) UpdateSys::UpdateSystemExt::StartUpdate(this);
  _counting = true;
}

void SoftCurrencyPanel::OnSystemUpdate(float) {
  const double elapsed = engine::Time::time() - _startTime;
  // A duration that is not a positive number is a count done at once, once
  // the delay has passed: no 0/0, and the count still ends.
  const double duration = static_cast<double>(_allocateDuration);
  double t = duration > 0.0 ? elapsed / duration : (elapsed >= 0.0 ? 1.0 : 0.0);
  if (!(t >= 0.0)) t = 0.0;  // also a NaN from an unusable delay
  if (t >= 1.0) {
    // The exact end value: the running product is only as exact as a double.
    SetValue(_endCurrency);
    UpdateSys::UpdateSystemExt::StopUpdate(this);
    _counting = false;
    AnimationComplete.OnNext();
    return;
  }
  const double from = static_cast<double>(_startCurrency);
  const double to = static_cast<double>(_endCurrency);
  const double shown = std::trunc(from + (to - from) * t);
  // Kept between the two ends, so the conversion back can never overflow.
  const double low = std::min(from, to), high = std::max(from, to);
  const double clamped = std::clamp(shown, low, high);
  // 2^63 itself is a double but no int64: a count ending at the largest
  // balance shows that balance.
  const std::int64_t value =
      clamped >= 0x1p63 ? std::max(_startCurrency, _endCurrency) : static_cast<std::int64_t>(clamped);
  SetValue(value);
}

}  // namespace UI
