#pragma once
// Sine, cosine, tangent and arc tangent that give the same bits on every
// machine, for whatever feeds the game's state (facings, placed footprints,
// the hit test's camera rays). The C library's float functions are only
// near-correct and differ between builds: glibc's atan2f and tanf part from
// one another between x86-64 and arm64 on about 0.1% and 1% of arguments,
// and on x86-64 glibc even picks another version by the processor. These
// are computed in double with +, -, * and / alone (so only with
// floating-point contraction off, as the whole game builds) and rounded
// once to float: within one unit in the last place, usually the correctly
// rounded value.
//
// Accurate for |x| up to about a million radians; beyond that the result is
// still the same everywhere, but no longer near the true value. NaN and
// infinities give what the C library gives.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Trig {
 public:
  static float Sin(float x);
  static float Cos(float x);
  static float Tan(float x);
  // The angle of (x, y) in (-pi, pi], with the C library's signed zeros and
  // infinities.
  static float Atan2(float y, float x);
  // glm::angleAxis through the functions above: a turn of `radians` about
  // the unit vector `axis`.
  static glm::quat AngleAxis(float radians, const glm::vec3& axis);
};

}  // namespace engine
