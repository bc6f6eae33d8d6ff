#pragma once
// A random generator with its own state, for code that must draw the same
// sequence from the same seed whatever else draws from the shared source
// (engine::Random). Knuth's subtractive method with the seed constant
// 161803398 and the modulus 2147483647, so a seed gives the very sequence
// the published algorithm gives: seeds s and -s give the same one, and the
// smallest int32 counts as the largest.
//
// The published algorithm runs in 32-bit arithmetic that wraps; here every
// sum is taken in 64 bits and wrapped to 32, which gives the same numbers
// without relying on signed overflow.
//
// Not thread-safe: one generator per user.

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

namespace Utility {

class CRandom {
 public:
  static constexpr std::int32_t kModulus = 2147483647;  // MBIG

  // Seeded with the system's millisecond tick count: a different sequence
  // on each run.
  CRandom();
  explicit CRandom(std::int32_t seed);

  // Restarts the sequence from `seed`.
  void SetSeed(std::int32_t seed);
  // The seed last set.
  std::int32_t Seed() const { return _seed; }

  // The next raw draw, in [0, 2147483647): never 2147483647 itself.
  std::int32_t InternalSample();
  std::int32_t Next() { return InternalSample(); }
  // In [0, 1): the raw draw over 2147483647.
  double Sample();
  double NextDouble() { return Sample(); }
  // The truncation of Sample() * maxValue: [0, maxValue) for a positive
  // maxValue, (maxValue, 0] for a negative one.
  std::int32_t Next(std::int32_t maxValue);
  // In [min, max); min when they are equal. Ranges wider than int32 draw
  // twice (GetSampleForLargeRange). No argument test: with max < min the
  // result lies in (max, min].
  std::int32_t Range(std::int32_t min, std::int32_t max);
  // Sample() * (max - min) + min, in double, rounded to float.
  float Range(float min, float max);
  // In [0, 1) with 32 bits of spread: a draw and the parity of a second.
  double GetSampleForLargeRange();

  // Each component from the shared random source (engine::Random, not a
  // CRandom), uniformly in [min, max], x then y then z.
  static glm::vec3 Range(const glm::vec3& min, const glm::vec3& max);

 private:
  std::int32_t _seed = 0;                   // the seed last set
  std::array<std::int32_t, 56> _seedArray{};  // entries 1 ... 55 are the state
  std::int32_t _inext = 0;                  // the two state indices
  std::int32_t _inextp = 0;
};

}  // namespace Utility
