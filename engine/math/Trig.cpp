#include "engine/math/Trig.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts of 33 bits, so that k times the first two is exact for
// k below 2^20 (the Cody-Waite reduction).
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
// tan(pi/8): above it the arc tangent is taken of (t - 1) / (t + 1).
constexpr double kTanEighthPi = 4.14213562373095034e-01;

// The Taylor coefficients of sin(r) / r - 1 and (1 - cos(r)) / r^2 in r^2,
// highest first: with |r| <= pi/4 the next term is below 2^-60 of the result.
constexpr double kSinTerms[] = {1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0,
                                -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0};
constexpr double kCosTerms[] = {1.0 / 6402373705728000.0, -1.0 / 20922789888000.0, 1.0 / 87178291200.0,
                                -1.0 / 479001600.0, 1.0 / 3628800.0, -1.0 / 40320.0, 1.0 / 720.0,
                                -1.0 / 24.0, 0.5};

template <std::size_t N>
double Horner(const double (&terms)[N], double z) {
  double p = 0.0;
  for (double term : terms) p = p * z + term;
  return p;
}

double SinNear(double r) {
  const double z = r * r;
  return r + r * z * Horner(kSinTerms, z);
}

double CosNear(double r) {
  const double z = r * r;
  return 1.0 - z * Horner(kCosTerms, z);
}

// x = k * pi/2 + r with |r| <= pi/4 (a hair more past a million); returns r
// and the quadrant k mod 4.
double Reduce(double x, int& quadrant) {
  const double k = std::nearbyint(x * kTwoOverPi);
  const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  double m = std::fmod(k, 4.0);
  if (m < 0.0) m += 4.0;
  quadrant = static_cast<int>(m);
  return r;
}

void SinCos(float x, double& s, double& c) {
  int quadrant = 0;
  const double r = Reduce(x, quadrant);
  const double sr = SinNear(r);
  const double cr = CosNear(r);
  switch (quadrant) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
  }
}

// atan(t) for t in [0, 1].
double AtanUnit(double t) {
  double base = 0.0;
  if (t > kTanEighthPi) {
    t = (t - 1.0) / (t + 1.0);  // |t| <= tan(pi/8)
    base = kQuarterPi;
  }
  // t - t^3/3 + t^5/5 - ...: with t^2 <= 0.1716, 24 terms leave less than
  // 2^-62 of the result.
  const double z = t * t;
  double p = 0.0;
  for (int n = 47; n >= 1; n -= 2) p = (n % 4 == 1 ? 1.0 : -1.0) / n + z * p;
  return base + t * p;
}

}  // namespace

float Trig::Sin(float x) {
  if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
  if (x == 0.0f) return x;  // keeps the sign of zero
  double s;
  double c;
  SinCos(x, s, c);
  return static_cast<float>(s);
}

float Trig::Cos(float x) {
  if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
  double s;
  double c;
  SinCos(x, s, c);
  return static_cast<float>(c);
}

float Trig::Tan(float x) {
  if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
  if (x == 0.0f) return x;
  double s;
  double c;
  SinCos(x, s, c);
  return static_cast<float>(s / c);
}

float Trig::Atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  const bool left = std::signbit(x);  // -0 counts as left, as in the C library
  const double ay = std::fabs(static_cast<double>(y));
  const double ax = std::fabs(static_cast<double>(x));
  double angle;
  if (ay == 0.0) {
    angle = left ? kPi : 0.0;
  } else if (std::isinf(ay) || ax == 0.0) {
    angle = std::isinf(ax) ? (left ? 3.0 * kQuarterPi : kQuarterPi) : kHalfPi;
  } else if (std::isinf(ax)) {
    angle = left ? kPi : 0.0;
  } else {
    angle = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
    if (left) angle = kPi - angle;
  }
  return static_cast<float>(std::signbit(y) ? -angle : angle);
}

glm::quat Trig::AngleAxis(float radians, const glm::vec3& axis) {
  double s;
  double c;
  SinCos(radians * 0.5f, s, c);
  const float sf = static_cast<float>(s);
  return glm::quat(static_cast<float>(c), axis.x * sf, axis.y * sf, axis.z * sf);
}

}  // namespace engine
