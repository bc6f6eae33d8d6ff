#pragma once
// The draws of sound (clip, volume, pitch, start sample) come from a stream
// of their own in the current world, so a sound played or not never shifts
// the game's shared random sequence: a seeded run plays out the same with
// sound on, off or absent.

#include <cstdint>

#include "engine/world/World.h"
#include "utility/XorShiftRandom.h"

namespace Audio {

class AudioRandom {
 public:
  AudioRandom() = delete;

  // In [min, max] (either order).
  static float Range(float min, float max) { return min + (max - min) * Stream().NextFloat(); }
  // In [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(maxExclusive - min);
    return min + static_cast<int>(Stream().NextUInt() % span);
  }
  static float Value() { return Stream().NextFloat(); }
  static void Seed(std::uint32_t seed) { Stream() = Utility::XorShiftRandom::FromSeed(seed); }

 private:
  struct Holder {
    Utility::XorShiftRandom random = Utility::XorShiftRandom::FromSeed(0x5EED5u);
  };
  static Utility::XorShiftRandom& Stream() { return engine::World::Current().Get<Holder>().random; }
};

}  // namespace Audio
