#pragma once
// A tiny generator of 32 bits of state (Marsaglia's xorshift: s ^= s << 13,
// s ^= s >> 17, s ^= s << 5), cheap to copy and hand to a job: a value, not
// a service. A state of 0 would stay 0 for ever, so it is never used.

#include <cstdint>

namespace Utility {

class XorShiftRandom {
 public:
  // Used in place of a seed of 0 (the golden ratio's bits).
  static constexpr std::uint32_t kZeroSeedReplacement = 0x9E3779B9u;

  // One step from `seed`, so neighbouring seeds start far apart.
  static constexpr XorShiftRandom FromSeed(std::uint32_t seed) {
    return XorShiftRandom(Step(seed != 0u ? seed : kZeroSeedReplacement));
  }

  static constexpr std::uint32_t Step(std::uint32_t s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }

  constexpr std::uint32_t State() const { return state_; }

  // The next 32 bits: the state after one more step.
  constexpr std::uint32_t NextUInt() {
    state_ = Step(state_);
    return state_;
  }
  // In [0, 1): the top 24 bits of the next draw.
  constexpr float NextFloat() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

 private:
  explicit constexpr XorShiftRandom(std::uint32_t state) : state_(state) {}
  std::uint32_t state_;  // never 0
};

}  // namespace Utility
