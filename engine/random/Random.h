#pragma once
// The shared random source: one generator for the whole game, so a run seeded
// with the same number draws the same sequence on every machine and library
// version (xoshiro256** with our own conversions; no standard distributions).
//
// Unseeded, it seeds itself from the system's entropy on first use.
// Main thread only.

#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence; equal seeds give equal sequences.
  static void Seed(std::uint64_t seed);

  // A float in [minInclusive, maxInclusive]; both ends can be drawn. Swapped
  // bounds are accepted (the range between them is used).
  static float Range(float minInclusive, float maxInclusive);

  // An int in [minInclusive, maxExclusive), unbiased. An empty range
  // (max <= min) returns minInclusive.
  static int Range(int minInclusive, int maxExclusive);

  // A float in [0, 1]; 0 and 1 included.
  static float Value();

  // The next raw 64 bits of the shared sequence.
  static std::uint64_t NextBits();

  // A digest of the generator's state, drawing nothing: two runs that drew
  // a different number of times show it here at once.
  static std::uint64_t StateDigest();

  // The conversion Value() uses: the top 24 bits of `bits` spread evenly over
  // [0, 1], so all-zero bits give exactly 0 and all-one bits exactly 1.
  static float UnitFromBits(std::uint64_t bits);
};

}  // namespace engine
