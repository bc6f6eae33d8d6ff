#pragma once
// Coin arithmetic that stops at the ends of int64 instead of wrapping: a
// balance at the largest value that is paid once more must stay the largest
// value, not turn negative (and then be clamped to 0).

#include <cstdint>
#include <limits>

namespace Utility {

// a + b, or the nearest end of the int64 range when the sum does not fit.
constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// a - b, or the nearest end of the int64 range when the difference does not fit.
constexpr std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace Utility
