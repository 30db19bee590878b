// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fast evaluation of the precise inverse involute: the root alpha of tan alpha - alpha = u
// as a double-double with a proven relative error bound, in double arithmetic only (exact
// two-sums and Dekker's products, no fused multiply-add), and the same in degrees. Four ways,
// by the size of u:
//   u < 2^-24            alpha = s - 3 u psi(s^2) with s = cbrt(3 u), the cube root from a
//                        table over W in [1, 8), u = W 8^k, and 2^k; below 2^-130 the
//                        correction lies below the bound and is left out;
//   2^-24 <= u < 2^6     a polynomial of degree 9 on each thirty-second of u's binade;
//   2^6 <= u < 2^53      alpha = pi/2 - eps, eps = q + q^3 S(q^2), q = 1/(u + pi/2);
//   u >= 2^53            alpha rounds to the double nearest pi/2, and 90° to 90 (below).
// Included by precise_inverse.cpp and by the programs that bound and test its error
// (tools/precise/precise_error_bounds.cpp), all compiled without floating-point contraction.
//
// Error analysis: tools/precise/precise_error_bounds.cpp bounds, from the committed table itself,
// the polynomials' distance to the root (rigorously, in Arb's ball arithmetic) and every rounding
// of the evaluation below, piece by piece, and its --check (the test
// PreciseFastPath.BoundsCoverTheComputedMaxima) fails if a bound below is smaller than what it
// computes or more than twice as large.
//
// Why u >= 2^53 needs no evaluation: u = cot e + e - pi/2 < cot e < 1/e for alpha = pi/2 - e,
// so e < 2^-53. pi/2 lies 0.2757 ulp above the double nearest to it, and alpha within half an
// ulp below pi/2, so alpha lies within (-0.2243, 0.2757) ulp of that double: it rounds to it.
// In degrees 90 - alpha 180/pi < 2^-53 180/pi = 2^-47.16, less than half the ulp below 90
// (2^-47): the degrees round to 90.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "numeric/double_double.h"
#include "precise_tables.h"

namespace precise::fast {

using numeric::DoubleDouble;
using numeric::FastTwoSum;
using numeric::Split;
using numeric::TwoProduct;

enum class Region { kCubeRoot, kSmallAngle, kTable, kRightAngle, kFlat };

// Where each way starts.
inline constexpr double kSmallAngleFrom = 0x1p-130;
inline constexpr double kTableFrom = 0x1p-24;
inline constexpr double kRightAngleFrom = 0x1p6;
inline constexpr double kFlatFrom = 0x1p53;
static_assert(kTableFrom == 0x1p-24 && tables::kRootLowestExponent == -24);
static_assert(kRightAngleFrom == 0x1p6 && tables::kRootHighestExponent == 6);

// |hi + lo - alpha| <= bound alpha in each region, as tools/precise/precise_error_bounds.cpp
// computes. The program's maxima: 2^-71.84, 2^-68.65, 2^-71.68 and 2^-69.40.
inline constexpr double kCubeRootBound = 0x1p-71;
inline constexpr double kSmallAngleBound = 0x1p-68;
inline constexpr double kTableBound = 0x1p-71;
inline constexpr double kRightAngleBound = 0x1p-69;
// Turning a double-double into degrees adds at most this, relative (see ToDegrees; computed:
// 2^-103.36).
inline constexpr double kDegreesBound = 0x1p-103;

constexpr double Bound(Region region) {
  switch (region) {
    case Region::kCubeRoot:
      return kCubeRootBound;
    case Region::kSmallAngle:
      return kSmallAngleBound;
    case Region::kTable:
      return kTableBound;
    case Region::kRightAngle:
      return kRightAngleBound;
    case Region::kFlat:
      break;
  }
  return 0;
}

struct FastRoot {
  DoubleDouble radians;
  Region region = Region::kFlat;
};

// Bits below a piece's index in a double's bits: 52 fraction bits less 5 for 32 pieces.
inline constexpr int kPieceShift = 47;
static_assert(tables::kPiecesPerBinade == 1 << (52 - kPieceShift));
inline constexpr std::uint64_t kBelowPiece = (std::uint64_t{1} << kPieceShift) - 1;
inline constexpr std::uint64_t kPieceCentre = std::uint64_t{1} << (kPieceShift - 1);
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;

// The centre of x's piece: its sign, exponent and the first 5 fraction bits, then a 1.
inline double PieceCentre(std::uint64_t bits) {
  return std::bit_cast<double>((bits & ~kBelowPiece) | kPieceCentre);
}

// hi + lo = a + b t + c t^2 + t^3 (r3 + r4 t + ... + r9 t^6), |t| <= half a piece. With th,
// t's 16-bit head, b_hi th, th^2 and c_hi th^2 are exact (37 + 16, 16 + 16 and 21 + 32 bits),
// and so are the two leading sums' errors (Dekker's fast two-sum); what is left,
//   b t - b_hi th = b_hi tl + b_lo t,   c t^2 - c_hi th^2 = c_hi tl (t + th) + c_lo t^2,
// is below 2^-23 of the root, and the tail below 2^-21: those are rounded.
inline DoubleDouble EvaluatePiece(const tables::Piece& p, double t) {
  // th: t's head, with at most 16 significant bits.
  const auto [th, tl] = Split<37>(t);
  const double linear = p[2] * th;
  const double quadratic = p[4] * (th * th);
  const auto [s1, e1] = FastTwoSum(p[0], linear);
  const auto [s2, e2] = FastTwoSum(s1, quadratic);
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double tail =
      ((p[6] + p[7] * t) + (p[8] + p[9] * t) * t2) + ((p[10] + p[11] * t) + p[12] * t2) * t4;
  const double small = (((p[1] + e1) + e2) + (p[5] * t2 + p[4] * (tl * (t + th)))) + p[3] * t;
  const double lo = (small + p[2] * tl) + (t2 * t) * tail;
  return FastTwoSum(s2, lo);
}

// 2^-24 <= u < 2^6.
inline DoubleDouble TableRoot(double u) {
  const auto bits = std::bit_cast<std::uint64_t>(u);
  const auto index = static_cast<std::size_t>(
      (bits >> kPieceShift) -
      (static_cast<std::uint64_t>(1023 + tables::kRootLowestExponent) << (52 - kPieceShift)));
  return EvaluatePiece(tables::kRoot[index], u - PieceCentre(bits));
}

inline double PowerOfTwo(int k) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52);
}

// 0 < u < 2^-24: u = W 8^k with W in [1, 8), cbrt(3 u) = 2^k cbrt(3 W); from 2^-130 on, minus
// 3 u psi(s^2) (an eighth of a millionth of the root at most, so doubles suffice for it).
inline DoubleDouble SmallRoot(double u, bool corrected) {
  auto bits = std::bit_cast<std::uint64_t>(u);
  int exponent = static_cast<int>(bits >> 52) - 1023;
  if (exponent == -1023) {  // subnormal: 2^54 is exact and a power of 8
    bits = std::bit_cast<std::uint64_t>(u * 0x1p54);
    exponent = static_cast<int>(bits >> 52) - 1023 - 54;
  }
  // floor(exponent / 3) for exponent >= -1128, without a negative division.
  constexpr int kOffset = 3 * 400;
  const int k = (exponent + kOffset) / 3 - kOffset / 3;
  const int r = exponent - 3 * k;
  const std::uint64_t w_bits =
      (bits & kFractionMask) | (static_cast<std::uint64_t>(1023 + r) << 52);
  const auto index = static_cast<std::size_t>(tables::kPiecesPerBinade * r) +
                     static_cast<std::size_t>((bits & kFractionMask) >> kPieceShift);
  const double w = std::bit_cast<double>(w_bits);
  DoubleDouble s = EvaluatePiece(tables::kCubeRoot[index], w - PieceCentre(w_bits));
  if (corrected) {
    // In units of 2^k: 3 u psi(s^2) / 2^k = W 4^k (3 psi(x)), x = (2^k s)^2.
    const double four_k = PowerOfTwo(2 * k);
    const double x = (s.hi * s.hi) * four_k;
    const auto& c = tables::kTinyCorrection;
    const double psi = (c[0] + c[1] * x) + (c[2] + c[3] * x) * (x * x);
    s = FastTwoSum(s.hi, s.lo - (w * four_k) * psi);
  }
  const double scale = PowerOfTwo(k);
  return {s.hi * scale, s.lo * scale};
}

// 2^6 <= u < 2^53: q = 1/v as q0 + ql with v = u + pi/2 as a double-double, then
// alpha = pi/2 - q - q^3 S(q^2); q^3 S is below 2^-18 and taken as q0^2 (q0 S + 3 (2/3) ql).
inline DoubleDouble RightAngleRoot(double u) {
  const DoubleDouble v0 = FastTwoSum(u, tables::kHalfPiHi);
  const double v_lo = v0.lo + tables::kHalfPiLo;
  const double q0 = 1 / v0.hi;
  const DoubleDouble p = TwoProduct(q0, Split(q0), v0.hi, Split(v0.hi));
  const double ql = q0 * (((1 - p.hi) - p.lo) - q0 * v_lo);
  const double q2 = q0 * q0;
  const auto& e = tables::kRightAngle;
  const double series = (e[0] + e[1] * q2) + (e[2] + e[3] * q2 + e[4] * (q2 * q2)) * (q2 * q2);
  const double cubic = q2 * (q0 * series + 2 * ql);
  const DoubleDouble s = FastTwoSum(tables::kHalfPiHi, -q0);
  return FastTwoSum(s.hi, ((tables::kHalfPiLo + s.lo) - ql) - cubic);
}

// 0 < u < kFlatFrom.
inline FastRoot Root(double u) {
  if (u < kTableFrom) {
    const bool corrected = u >= kSmallAngleFrom;
    return {SmallRoot(u, corrected), corrected ? Region::kSmallAngle : Region::kCubeRoot};
  }
  if (u < kRightAngleFrom) {
    return {TableRoot(u), Region::kTable};
  }
  return {RightAngleRoot(u), Region::kRightAngle};
}

// alpha 180/pi from alpha = hi + lo: hi K_hi exact (Dekker), then hi K_lo + lo K_hi, each below
// 2^-52 of the product and rounded, lo K_lo left out, and K's own 2^-106: within kDegreesBound
// beyond alpha's error, relative.
inline DoubleDouble ToDegrees(DoubleDouble a) {
  constexpr DoubleDouble kHalves = Split(tables::kDegreesPerRadianHi);
  const DoubleDouble p = TwoProduct(a.hi, Split(a.hi), tables::kDegreesPerRadianHi, kHalves);
  return FastTwoSum(
      p.hi, p.lo + (a.hi * tables::kDegreesPerRadianLo + a.lo * tables::kDegreesPerRadianHi));
}

}  // namespace precise::fast
