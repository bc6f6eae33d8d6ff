/*
 * Computes the noise at a point from the eight corners of its lattice cell. Split turns each
 * coordinate into a cell and a fraction, the permutation table hashes each corner to a gradient,
 * and GetValue blends the corners along x and y into two z-planes. GetValueM1P1 blends those along
 * z, and GetValue01 rescales the result. The tables are constants and no call leaves state behind,
 * so the same arguments give the same value.
 */
#include "utility/Perlin.h"

#include <cmath>

namespace Utility::Noise {
namespace {

constexpr std::array<std::int32_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Two copies let the nested lookups run without a modulo: an entry is at most 255 and a neighbour
// cell at most 256, so the largest index is 511.
constexpr std::array<std::int32_t, 512> Doubled() {
  std::array<std::int32_t, 512> p{};
  for (std::size_t i = 0; i < 512; ++i) p[i] = kPermutation[i % 256];
  return p;
}

constexpr std::array<std::int32_t, 512> kP = Doubled();

// One axis of a point: its lattice cell (0 ... 255) and where in the cell it
// lies, [0, 1). Floored, not truncated: truncating toward zero would give a
// negative coordinate a negative fraction and the fade curve, made for
// [0, 1], values far outside it.
struct Axis {
  int cell;
  double fraction;
};

Axis Split(double coordinate, int repeat) {
  // Infinity and NaN have no cell, and converting the resulting NaN to int below would be
  // undefined.
  if (!std::isfinite(coordinate)) return {0, 0.0};
  if (repeat > 0) {
    const double period = repeat;
    // fmod is exact and keeps the sign of the coordinate; a negative
    // remainder moves up by one period into [0, repeat).
    coordinate = std::fmod(coordinate, period);
    if (coordinate < 0.0) coordinate += period;
    if (coordinate >= period) coordinate = 0.0;  // -1e-20 + period rounds to the period
  }
  const double floored = std::floor(coordinate);
  // The cell modulo 256 taken in double: the floor of a large coordinate
  // does not fit an int.
  double cell = std::fmod(floored, 256.0);
  // fmod keeps the sign, so -0.25, with floor -1, becomes cell 255 with fraction 0.75.
  if (cell < 0.0) cell += 256.0;
  return {static_cast<int>(cell), coordinate - floored};
}

// The neighbouring cell. With a period of 4, cell 3 is followed by 0, which joins the tiles;
// without a period, 255 gives 256, which the doubled table reads like 0.
int Next(int cell, int repeat) {
  ++cell;
  return repeat > 0 ? cell % repeat : cell;
}

}  // namespace

const std::array<std::int32_t, 512>& Perlin::Permutation() { return kP; }

// The last four cases repeat 0, 9, 1 and 11, filling sixteen slots from twelve gradients so that a
// mask can pick one. A zero offset gives 0 in every case, which is why the noise vanishes at
// lattice points.
double Perlin::grad(int hash, double x, double y, double z) {
  switch (hash & 15) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x + z;
    case 5: return -x + z;
    case 6: return x - z;
    case 7: return -x - z;
    case 8: return y + z;
    case 9: return -y + z;
    case 10: return y - z;
    case 11: return -y - z;
    case 12: return y + x;
    case 13: return -y + z;
    case 14: return y - x;
    case 15: return -y - z;
    default: return 0.0;  // unreachable
  }
}

void Perlin::GetValue(double x, double y, double z, double& y1, double& y2, double& w, int repeat) {
  const Axis ax = Split(x, repeat);
  const Axis ay = Split(y, repeat);
  const Axis az = Split(z, repeat);
  const int xi = ax.cell, yi = ay.cell, zi = az.cell;
  const int xn = Next(xi, repeat), yn = Next(yi, repeat), zn = Next(zi, repeat);
  const double xf = ax.fraction, yf = ay.fraction, zf = az.fraction;
  // Fading the fractions flattens the blend at cell borders, so neighbouring cells join without a
  // crease. The weights must not replace xf and yf below, since the gradients need the true
  // offsets.
  const double u = fade(xf);
  const double v = fade(yf);
  w = fade(zf);

  const auto& p = kP;
  // The nesting makes the result depend on the order of the coordinates, so cells (1, 2, 0) and
  // (2, 1, 0) are hashed differently.
  auto hash = [&p](int a, int b, int c) { return p[p[p[a] + b] + c]; };
  // The letters stand for x, y and z in that order: a is the cell's own side, b the next one.
  const int aaa = hash(xi, yi, zi), aba = hash(xi, yn, zi), aab = hash(xi, yi, zn), abb = hash(xi, yn, zn);
  const int baa = hash(xn, yi, zi), bba = hash(xn, yn, zi), bab = hash(xn, yi, zn), bbb = hash(xn, yn, zn);

  // Each gradient is applied to the offset from its own corner, hence the -1 on the far sides: at
  // xf = 0.25 the far x corner sees -0.75.
  y1 = lerp(lerp(grad(aaa, xf, yf, zf), grad(baa, xf - 1, yf, zf), u),
            lerp(grad(aba, xf, yf - 1, zf), grad(bba, xf - 1, yf - 1, zf), u), v);
  y2 = lerp(lerp(grad(aab, xf, yf, zf - 1), grad(bab, xf - 1, yf, zf - 1), u),
            lerp(grad(abb, xf, yf - 1, zf - 1), grad(bbb, xf - 1, yf - 1, zf - 1), u), v);
}

double Perlin::GetValueM1P1(double x, double y, double z, int repeat) {
  double y1 = 0.0, y2 = 0.0, w = 0.0;
  GetValue(x, y, z, y1, y2, w, repeat);
  return y1 + (y2 - y1) * w;
}

// Nothing is clamped, so a value slightly beyond -1 or 1 ends up slightly outside 0 to 1.
double Perlin::GetValue01(double x, double y, double z, int repeat) {
  return (GetValueM1P1(x, y, z, repeat) + 1.0) / 2.0;
}

}  // namespace Utility::Noise
