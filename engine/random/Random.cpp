#include "engine/random/Random.h"

#include <random>

#include "engine/world/World.h"

namespace engine {
namespace {

struct Xoshiro256 {
  std::uint64_t s[4];  // state; never all zero (splitmix64 seeding sees to it)
};

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct RandomState {
  Xoshiro256 bits{};     // the generator
  bool seeded = false;  // seeded from the device on first use unless Seed came first
};

RandomState& R() { return World::Current().Get<RandomState>(); }

void SeedState(RandomState& r, std::uint64_t seed) {
  for (auto& word : r.bits.s) word = SplitMix64(seed);
  r.seeded = true;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { SeedState(R(), seed); }

std::uint64_t Random::NextBits() {
  RandomState& r = R();
  if (!r.seeded) [[unlikely]] {
    std::random_device device;
    SeedState(r, (static_cast<std::uint64_t>(device()) << 32) ^ device());
  }
  std::uint64_t* s = r.bits.s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

std::uint64_t Random::StateDigest() {
  const std::uint64_t* s = R().bits.s;
  return s[0] ^ Rotl(s[1], 16) ^ Rotl(s[2], 32) ^ Rotl(s[3], 48);
}

float Random::UnitFromBits(std::uint64_t bits) {
  // 24 bits fit a float's mantissa exactly, and dividing by 2^24 - 1 (not
  // 2^24) reaches 1. A true division, not a multiply by the reciprocal: the
  // rounded reciprocal would turn the step below the top into 1 as well.
  return static_cast<float>(bits >> 40) / 16777215.0f;
}

float Random::Value() { return UnitFromBits(NextBits()); }

float Random::Range(float minInclusive, float maxInclusive) {
  float u = Value();
  float v = minInclusive + (maxInclusive - minInclusive) * u;
  // Rounding must not step outside the bounds, and u == 1 must give the max.
  float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  if (u == 1.0f) return maxInclusive;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject on 32-bit draws: unbiased for every span.
  std::uint64_t x = NextBits() >> 32;
  std::uint64_t m = x * span;
  std::uint64_t low = m & 0xFFFFFFFFull;
  if (low < span) {
    const std::uint64_t threshold = (0x100000000ull - span) % span;
    while (low < threshold) {
      x = NextBits() >> 32;
      m = x * span;
      low = m & 0xFFFFFFFFull;
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32));
}

}  // namespace engine
