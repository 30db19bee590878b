#include "math_functions.h"

#include <array>
#include <cmath>

namespace platform {
namespace {

// Double-double arithmetic (a value hi + lo with |lo| <= ulp(hi) / 2): about 106 bits, enough
// that rounding hi + lo to a double is the correctly rounded result but for astronomically rare
// arguments.
struct DoubleDouble {
  double hi = 0;
  double lo = 0;
};

constexpr double kSplitter = 134217729.0;  // 2^27 + 1, splits a double into two 26-bit halves

constexpr DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

constexpr DoubleDouble QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// Exact product by Dekker's splitting, which needs no fused multiply-add.
constexpr DoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  const double ta = kSplitter * a;
  const double a_hi = ta - (ta - a);
  const double a_lo = a - a_hi;
  const double tb = kSplitter * b;
  const double b_hi = tb - (tb - b);
  const double b_lo = b - b_hi;
  return {p, ((a_hi * b_hi - p) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo};
}

constexpr DoubleDouble operator-(DoubleDouble a) { return {-a.hi, -a.lo}; }

constexpr DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = TwoSum(a.hi, b.hi);
  const DoubleDouble t = TwoSum(a.lo, b.lo);
  s = QuickTwoSum(s.hi, s.lo + t.hi);
  return QuickTwoSum(s.hi, s.lo + t.lo);
}

constexpr DoubleDouble operator-(DoubleDouble a, DoubleDouble b) { return a + (-b); }

constexpr DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
  DoubleDouble p = TwoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(p.hi, p.lo);
}

constexpr DoubleDouble operator*(DoubleDouble a, double b) {
  DoubleDouble p = TwoProduct(a.hi, b);
  p.lo += a.lo * b;
  return QuickTwoSum(p.hi, p.lo);
}

constexpr DoubleDouble operator/(DoubleDouble a, DoubleDouble b) {
  const double q1 = a.hi / b.hi;
  DoubleDouble r = a - b * q1;
  const double q2 = r.hi / b.hi;
  r = r - b * q2;
  const double q3 = r.hi / b.hi;
  return QuickTwoSum(q1, q2) + DoubleDouble{q3, 0};
}

constexpr DoubleDouble operator/(DoubleDouble a, double b) { return a / DoubleDouble{b, 0}; }

// pi/2 in three parts, about 160 bits in all, so the reduction keeps its precision even for
// arguments close to a multiple of pi/2.
constexpr double kHalfPi1 = 1.5707963267948966e+00;
constexpr double kHalfPi2 = 6.123233995736766e-17;
constexpr double kHalfPi3 = -1.4973849048591698e-33;
constexpr double kTwoOverPi = 0.63661977236758134;

// Below this size tan x rounds to x and cos x to 1.
constexpr double kTiny = 0x1p-27;

// Enough terms that the first one left out is below 2^-106 for |r| <= pi/4.
constexpr int kSeriesTerms = 13;

// 1 / (k (k + 1)) for k = 1 .. 2 kSeriesTerms, worked out once at compile time: the series
// below multiply by these instead of dividing.
constexpr auto kReciprocals = [] {
  std::array<DoubleDouble, 2 * kSeriesTerms + 1> table{};
  for (int k = 1; k <= 2 * kSeriesTerms; ++k) {
    table[k] = DoubleDouble{1, 0} / (static_cast<double>(k) * (k + 1));
  }
  return table;
}();

struct Reduced {
  DoubleDouble r;  // x - k pi/2, in [-pi/4, pi/4]
  int quadrant;    // k mod 4
};

Reduced Reduce(double x) {
  const double k = std::nearbyint(x * kTwoOverPi);
  const DoubleDouble r =
      ((DoubleDouble{x, 0} - TwoProduct(k, kHalfPi1)) - TwoProduct(k, kHalfPi2)) -
      DoubleDouble{k * kHalfPi3, 0};
  const int quadrant = static_cast<int>(std::fmod(k, 4.0) + 4) % 4;
  return {r, quadrant};
}

// sin r and cos r by their Taylor series, nested so that each coefficient is one factor:
// sin r = r (1 - r^2/(2*3) (1 - r^2/(4*5) (1 - ...))), cos r = 1 - r^2/(1*2) (1 - r^2/(3*4) ...).
void SinCos(DoubleDouble r, DoubleDouble& sin_r, DoubleDouble& cos_r) {
  const DoubleDouble r2 = r * r;
  constexpr DoubleDouble kOne{1, 0};
  DoubleDouble s = kOne;
  DoubleDouble c = kOne;
  for (int n = kSeriesTerms; n >= 1; --n) {
    s = kOne - r2 * s * kReciprocals[2 * n];
    c = kOne - r2 * c * kReciprocals[2 * n - 1];
  }
  sin_r = r * s;
  cos_r = c;
}

}  // namespace

double Tan(double x) {
  if (!(std::fabs(x) <= kExactRange)) {
    return std::tan(x);
  }
  if (std::fabs(x) < kTiny) {
    return x;
  }
  const Reduced reduced = Reduce(x);
  DoubleDouble s;
  DoubleDouble c;
  SinCos(reduced.r, s, c);
  const DoubleDouble t = reduced.quadrant % 2 == 0 ? s / c : -(c / s);
  return t.hi + t.lo;
}

double Cos(double x) {
  if (!(std::fabs(x) <= kExactRange)) {
    return std::cos(x);
  }
  if (std::fabs(x) < kTiny) {
    return 1;
  }
  const Reduced reduced = Reduce(x);
  DoubleDouble s;
  DoubleDouble c;
  SinCos(reduced.r, s, c);
  switch (reduced.quadrant) {
    case 0:
      return c.hi + c.lo;
    case 1:
      return -(s.hi + s.lo);
    case 2:
      return -(c.hi + c.lo);
    default:
      return s.hi + s.lo;
  }
}

double Pow(double base, double exponent) {
  if (exponent == 2) {
    return base * base;
  }
  return std::pow(base, exponent);
}

}  // namespace platform
