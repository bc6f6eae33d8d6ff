#pragma once
// Three-dimensional gradient noise: Ken Perlin's improved noise (2002), with
// an optional tiling period. Smooth, 0 at every integer lattice point, and
// in about [-1, 1] everywhere, negative coordinates included.
//
// With `repeat` > 0 the noise tiles with that period on every axis: the
// coordinates are taken modulo `repeat` (into [0, repeat), so -0.5 reads as
// repeat - 0.5) and the lattice wraps from repeat - 1 back to 0. Periods are
// meant to be at most 256, the size of the lattice: a longer one repeats
// with a seam. A coordinate that is not finite reads as 0.

#include <array>
#include <cstdint>

namespace Utility::Noise {

class Perlin {
 public:
  Perlin() = delete;

  // The values of the lower (y1) and the upper (y2) z-plane of the point's
  // cell, each interpolated along x and y, and the fade weight w between them.
  static void GetValue(double x, double y, double z, double& y1, double& y2, double& w, int repeat = 0);
  // y1 + (y2 - y1) * w: in about [-1, 1].
  static double GetValueM1P1(double x, double y, double z, int repeat = 0);
  // (GetValueM1P1 + 1) / 2: in about [0, 1].
  static double GetValue01(double x, double y, double z, int repeat = 0);

  // 6t^5 - 15t^4 + 10t^3: 0 and 1 at the ends, flat there to the second derivative.
  static double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }
  // The dot product of (x, y, z) with one of twelve edge gradients, picked by hash & 15.
  static double grad(int hash, double x, double y, double z);
  static double lerp(double a, double b, double t) { return a + (b - a) * t; }

  // Perlin's reference permutation of 0 ... 255, twice in a row.
  static const std::array<std::int32_t, 512>& Permutation();
};

}  // namespace Utility::Noise
