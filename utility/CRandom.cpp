/*
 * Turns a seed into a table of 55 numbers and makes each draw the difference of two entries, which
 * then replaces one of them. The scaled draws all go through InternalSample, so each moves the
 * same state on and the order of calls decides which number a call gets. The vector Range is the
 * exception: it leaves this state untouched.
 */
#include "utility/CRandom.h"

#include <chrono>
#include <cmath>

#include "engine/random/Random.h"

namespace Utility {
namespace {

constexpr std::int32_t kSeedConstant = 161803398;  // MSEED: the golden ratio's digits

// The published algorithm's 32-bit sums wrap; taking them in 64 bits and
// keeping the low 32 gives the same numbers without signed overflow.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// Generators made within the same millisecond get the same seed, and so the same sequence.
std::int32_t MillisecondTicks() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return Wrap(ms.count());
}

}  // namespace

CRandom::CRandom() : CRandom(MillisecondTicks()) {}

CRandom::CRandom(std::int32_t seed) { SetSeed(seed); }

void CRandom::SetSeed(std::int32_t seed) {
  _seed = seed;
  const std::int64_t s = seed == INT32_MIN ? kModulus : (seed < 0 ? -static_cast<std::int64_t>(seed) : seed);
  std::int32_t mj = Wrap(kSeedConstant - s);
  _seedArray[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so entries 1 to 54 are filled once each, in the order 21, 42, 8
    // and so on.
    const int ii = (21 * i) % 55;
    _seedArray[ii] = mk;
    mk = Wrap(static_cast<std::int64_t>(mj) - mk);
    if (mk < 0) mk = Wrap(static_cast<std::int64_t>(mk) + kModulus);
    mj = _seedArray[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      std::int32_t& entry = _seedArray[i];
      entry = Wrap(static_cast<std::int64_t>(entry) - _seedArray[1 + (i + 30) % 55]);
      if (entry < 0) entry = Wrap(static_cast<std::int64_t>(entry) + kModulus);
    }
  }
  // Both indices are stepped before use, so the first draw subtracts entry 22 from entry 1.
  _inext = 0;
  _inextp = 21;
}

std::int32_t CRandom::InternalSample() {
  if (++_inext >= 56) _inext = 1;
  if (++_inextp >= 56) _inextp = 1;
  std::int32_t r = Wrap(static_cast<std::int64_t>(_seedArray[_inext]) - _seedArray[_inextp]);
  // The result must stay below the modulus or Sample would reach 1. A negative difference moves up
  // by the modulus: -1 becomes 2147483646.
  if (r == kModulus) --r;
  if (r < 0) r = Wrap(static_cast<std::int64_t>(r) + kModulus);
  _seedArray[_inext] = r;
  return r;
}

double CRandom::Sample() { return InternalSample() * (1.0 / kModulus); }

std::int32_t CRandom::Next(std::int32_t maxValue) { return static_cast<std::int32_t>(Sample() * maxValue); }

std::int32_t CRandom::Range(std::int32_t min, std::int32_t max) {
  const std::int64_t range = static_cast<std::int64_t>(max) - min;
  // Both products lie strictly between 0 and range, so min plus either fits
  // an int32 again; only the intermediate needs 64 bits.
  if (range <= kModulus) return Wrap(min + static_cast<std::int64_t>(Sample() * static_cast<double>(range)));
  return Wrap(min + static_cast<std::int64_t>(GetSampleForLargeRange() * static_cast<double>(range)));
}

// Rounding to float can land on max itself: the largest draw over 0 to 1 gives 1.0f.
float CRandom::Range(float min, float max) {
  return static_cast<float>(Sample() * (static_cast<double>(max) - static_cast<double>(min)) + min);
}

double CRandom::GetSampleForLargeRange() {
  std::int32_t r = InternalSample();
  if (InternalSample() % 2 == 0) r = -r;
  // The signed draw spans -2147483646 to 2147483646; the shift makes that 0 to 4294967292, so the
  // quotient stays below 1.
  return (static_cast<double>(r) + 2147483646.0) / 4294967293.0;
}

glm::vec3 CRandom::Range(const glm::vec3& min, const glm::vec3& max) {
  const float x = engine::Random::Range(min.x, max.x);
  const float y = engine::Random::Range(min.y, max.y);
  const float z = engine::Random::Range(min.z, max.z);
  return {x, y, z};
}

}  // namespace Utility
