#pragma once
// Draws items with given relative chances: each item is kept under the
// running total of the chances up to and including it, and a roll takes the
// first item whose total reaches a uniform draw in [0, total]. With chances
// 1 (a) and 3 (b), a sits under 1 and b under 4, so b comes three times as
// often as a.
//
// A chance that is not a finite number above 0 is ignored with a warning:
// such an item could never be drawn (0), would win every roll or break the
// order of the totals (negative, NaN, infinite). So is an item whose chance
// is too small to change the float total, which would otherwise take the
// previous item's place.
//
// Not thread-safe: one table per user.

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "utility/CRandom.h"
#include "utility/ProbabilityText.h"

namespace Utility::Probability {

template <class T>
class ProbabilityTable {
 public:
  // Adds `item` with relative `chance` (see above for the chances ignored).
  void Add(float chance, T item) {
    const float sum = _sum + chance;
    if (!(std::isfinite(chance) && chance > 0.0f) || !std::isfinite(sum) || sum == _sum) {
      detail::WarnIgnored(TypeNameOf<T>(), TextOf(item));
      return;
    }
    _sum = sum;
    _table.insert_or_assign(_sum, std::move(item));
  }

  // An item drawn with `rnd`; none (and an error logged) when the table is
  // empty.
  std::optional<T> Roll(CRandom& rnd) const {
    const float x = rnd.Range(0.0f, _sum);
    if (const T* item = ItemAt(x)) return *item;
    detail::ErrorEmpty(TypeNameOf<T>());
    return std::nullopt;
  }

  // The item a draw of `x` gives: the first whose running total is at least
  // `x`; null when there is none (an empty table, or x above the total).
  const T* ItemAt(float x) const {
    auto it = _table.lower_bound(x);
    return it != _table.end() ? &it->second : nullptr;
  }

  void Clear() {
    _sum = 0.0f;
    _table.clear();
  }

  // Every item under its running total, ascending.
  const std::map<float, T>& Probabilities() const { return _table; }
  // The total of the chances added.
  float Sum() const { return _sum; }

 private:
  std::map<float, T> _table;  // running total -> item
  float _sum = 0.0f;          // total of all chances added
};

}  // namespace Utility::Probability
