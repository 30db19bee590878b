// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The accurate evaluation of tan and cos: exact integer arithmetic in fixed point, 256 bits
// after the point and, should that not decide, 512. It brackets the exact value between two
// numbers and returns their common rounding; the bracket is proven (see the bounds in
// trig_reduction.h and trig_series.h), so a result it calls decided is the correctly rounded one.
#include <cstdint>

#include "math_detail.h"
#include "trig_quadrant.h"
#include "trig_reduction.h"
#include "trig_series.h"
#include "wide_fixed.h"

namespace numeric::math_detail {
namespace {

struct Bracketed {
  double value;
  bool decided;
};

// v within `error` units of a positive exact value, which therefore lies in [v - e, v + e]:
// rounding is monotonic, so where both ends round alike the exact value rounds so too.
template <int kFraction>
Bracketed RoundBracket(const WideFixed<kFraction>& v, std::uint32_t error) {
  using Fixed = WideFixed<kFraction>;
  const Fixed e = Fixed::Units(error);
  if (!(v < e + e)) {
    const double low = (v - e).Nearest();
    if (low == (v + e).Nearest()) {
      return {low, true};
    }
  }
  return {v.Nearest(), false};
}

// a and b within `error` units of positive exact values, whose quotient therefore lies in
// [(a - e) / (b + e), (a + e) / (b - e)]; the quotients are cut outwards before rounding.
template <int kFraction>
Bracketed RoundQuotientBracket(const WideFixed<kFraction>& a, const WideFixed<kFraction>& b,
                               std::uint32_t error) {
  using Fixed = WideFixed<kFraction>;
  const Fixed e = Fixed::Units(error);
  if (!(a < e + e) && !(b < e + e)) {
    const double low = Fixed::NearestQuotient(a - e, b + e, false);
    if (low == Fixed::NearestQuotient(a + e, b - e, true)) {
      return {low, true};
    }
  }
  return {Fixed::NearestQuotient(a, b, false), false};
}

template <int kFraction>
Bracketed Evaluate(Function function, double x) {
  const auto reduced = trig_reduction::PayneHanek<kFraction>(x < 0 ? -x : x);
  const FixedSinCos<kFraction> sc = SinCosSeries(reduced.r);
  const trig_quadrant::Folding fold =
      trig_quadrant::Fold(function, reduced.quadrant, reduced.negative, x < 0);
  const WideFixed<kFraction>& first = fold.sine_first ? sc.sin : sc.cos;
  const WideFixed<kFraction>& second = fold.sine_first ? sc.cos : sc.sin;
  Bracketed out = function == Function::kCos
                      ? RoundBracket(first, kSeriesErrorUnits)
                      : RoundQuotientBracket(first, second, kSeriesErrorUnits);
  if (fold.negate) {
    out.value = -out.value;
  }
  return out;
}

}  // namespace

// Why 512 bits always decide. Deciding fails only where a midpoint between two doubles lies
// inside the bracket, whose half-width is kSeriesErrorUnits = 2^3 units of 2^-512 (for the
// tangent, a quotient of two values that are each at least 2^-63, at most 2^68 units relative
// to the result). Every result is at least 2^-63 in magnitude: no double comes within 2^-62 of
// a nonzero multiple of pi/2 (the test AccuratePath.NoDoubleComesWithin2ToTheMinus62OfAMultipleOfHalfPi
// bounds every binade by continued fractions), and sin r >= r/2 there. So the bracket is
// narrower than 2^-420 of the result, while the published exhaustive searches for the doubles
// whose tan or cos comes closest to a midpoint (their lists are tests/numeric/data) found none
// within 2^-150 of one (the test HardCasesTest.NoneComesWithin... measures the lists). Hence
// the second precision always decides, and no result is undecided.
AccurateResult Accurate(Function function, double x) {
  constexpr int kFirst = 8;
  constexpr int kSecond = 16;
  const Bracketed first = Evaluate<kFirst>(function, x);
  if (first.decided) {
    return {first.value, 32 * kFirst};
  }
  return {Evaluate<kSecond>(function, x).value, 32 * kSecond};
}

}  // namespace numeric::math_detail
