// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The precise solve of several values at once: the table region (2^-24 <= u < 2^6, the whole
// gear range), the degrees and both rounding tests, lane by lane the very operations of
// precise_fast.h and precise_inverse.cpp in the very order, so that each lane's doubles are the
// scalar path's and the scalar proof holds for them unchanged. A lane outside the table region
// (NaN, 0 and below, the small and right-angle ways, 2^53 and above) or whose rounding test
// fails goes to PreciseInverseInvolute.
//
// Lanes supplies the vector types (GCC's vector extensions, whose +, -, * and comparisons act
// lane by lane with the same IEEE rounding as a double), kWidth, Mask (a bit a lane, from a
// comparison), Load (each lane's table piece, coefficient by coefficient across the lanes) and
// ProductError (a K_hi - RN(a K_hi) exactly, K_hi the degrees' factor; see ToDegreesLanes) and
// kDegreesAlone (whether the degrees asked for alone get lanes without the radians' test).
// Included only by the translation units that instantiate it for their instruction set, compiled
// without floating-point contraction.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "numeric/double_double.h"
#include "precise_array_sets.h"
#include "precise_fast.h"
#include "precise_inverse.h"
#include "precise_tables.h"

namespace precise::lanes {

// The table region's margins, as precise_inverse.cpp derives them for Region::kTable.
inline constexpr double kRadiansMargin = numeric::Margin(fast::kTableBound);
inline constexpr double kDegreesMargin = numeric::Margin(fast::kTableBound + fast::kDegreesBound);
static_assert(fast::Bound(fast::Region::kTable) == fast::kTableBound);

inline constexpr std::uint64_t kRootFirstIndex =
    static_cast<std::uint64_t>(1023 + tables::kRootLowestExponent) << (52 - fast::kPieceShift);
inline constexpr std::uint64_t kSignMask = std::uint64_t{1} << 63;

template <typename Lanes>
struct DoubleDoubles {
  typename Lanes::Doubles hi;
  typename Lanes::Doubles lo;
};

// Each lane's piece, its coefficient k in lane j of p[k], as Lanes::Load gives them.
template <typename Lanes>
using Coefficients = std::array<typename Lanes::Doubles, tables::kPieceSize>;

// Each lane's table row, for Lanes::Load.
template <typename Lanes>
std::array<const tables::Piece*, Lanes::kWidth> RowsOf(const typename Lanes::Bits& index) {
  std::array<const tables::Piece*, Lanes::kWidth> rows{};
  for (std::size_t j = 0; j < Lanes::kWidth; ++j) {
    rows[j] = &tables::kRoot[static_cast<std::size_t>(index[j])];
  }
  return rows;
}

// fast::EvaluatePiece, lane by lane.
template <typename Lanes>
DoubleDoubles<Lanes> EvaluatePieceLanes(const typename Lanes::Bits& index,
                                        typename Lanes::Doubles t) {
  using Doubles = typename Lanes::Doubles;
  constexpr double kSplitter = static_cast<double>(std::uint64_t{1} << 37) + 1;
  const Coefficients<Lanes> c = Lanes::Load(index);
  const auto p = [&c](std::size_t k) { return c[k]; };
  // numeric::Split<37>.
  const Doubles split = kSplitter * t;
  const Doubles th = split - (split - t);
  const Doubles tl = t - th;
  const Doubles p0 = p(0);
  const Doubles p2 = p(2);
  const Doubles p4 = p(4);
  const Doubles linear = p2 * th;
  const Doubles quadratic = p4 * (th * th);
  // numeric::FastTwoSum twice.
  const Doubles s1 = p0 + linear;
  const Doubles e1 = linear - (s1 - p0);
  const Doubles s2 = s1 + quadratic;
  const Doubles e2 = quadratic - (s2 - s1);
  const Doubles t2 = t * t;
  const Doubles t4 = t2 * t2;
  const Doubles tail =
      ((p(6) + p(7) * t) + (p(8) + p(9) * t) * t2) + ((p(10) + p(11) * t) + p(12) * t2) * t4;
  const Doubles small = (((p(1) + e1) + e2) + (p(5) * t2 + p4 * (tl * (t + th)))) + p(3) * t;
  const Doubles lo = (small + p2 * tl) + (t2 * t) * tail;
  const Doubles hi = s2 + lo;
  return {hi, lo - (hi - s2)};
}

// fast::ToDegrees, lane by lane. The product's error term a.hi K_hi - p is exact in Dekker's
// form (no lane underflows: a.hi > 2^-9 in the table region) and exact as a fused
// multiply-subtract: the same double either way, so Lanes may take either.
template <typename Lanes>
DoubleDoubles<Lanes> ToDegreesLanes(const DoubleDoubles<Lanes>& a) {
  using Doubles = typename Lanes::Doubles;
  constexpr double kHi = tables::kDegreesPerRadianHi;
  constexpr double kLo = tables::kDegreesPerRadianLo;
  const Doubles p = a.hi * kHi;
  const Doubles e = Lanes::ProductError(a.hi);
  // numeric::FastTwoSum(p, b).
  const Doubles b = e + (a.hi * kLo + a.lo * kHi);
  const Doubles sum = p + b;
  return {sum, b - (sum - p)};
}

// Dekker's a K_hi - RN(a K_hi), as numeric::TwoProduct computes it, for Lanes without a fused
// product.
template <typename Doubles>
Doubles DekkerProductError(Doubles a) {
  constexpr double kSplitter = static_cast<double>(std::uint64_t{1} << 27) + 1;
  constexpr numeric::DoubleDouble kHalves = numeric::Split(tables::kDegreesPerRadianHi);
  const Doubles p = a * tables::kDegreesPerRadianHi;
  const Doubles split = kSplitter * a;
  const Doubles a_hi = split - (split - a);
  const Doubles a_lo = a - a_hi;
  return ((a_hi * kHalves.hi - p) + a_hi * kHalves.lo + a_lo * kHalves.hi) + a_lo * kHalves.lo;
}

// numeric::RoundsToHi, lane by lane: all ones where it passes.
template <typename Lanes>
typename Lanes::Bits RoundsToHiLanes(const DoubleDoubles<Lanes>& v, double margin) {
  using Doubles = typename Lanes::Doubles;
  using Bits = typename Lanes::Bits;
  // |hi|: the sign bit cleared gives the same double as the scalar's -hi for hi < 0.
  const Doubles magnitude = std::bit_cast<Doubles>(std::bit_cast<Bits>(v.hi) & ~kSignMask);
  const Doubles m = margin * magnitude;
  return std::bit_cast<Bits>((v.hi + (v.lo - m) == v.hi) & (v.hi + (v.lo + m) == v.hi));
}

// One group of kWidth values from `first` on, written to out; returns a bit for each lane it
// solved. Without radians (kRadians false, out.radians empty) only the degrees' rounding test
// decides: the scalar path's degrees do not depend on the radians' test, so a lane that fails
// only that one keeps the degrees it would get there.
template <typename Lanes, bool kRadians>
unsigned SolveGroup(std::span<const double> u, std::size_t first, const Outputs& out) {
  using Doubles = typename Lanes::Doubles;
  using Bits = typename Lanes::Bits;
  Doubles x;
  std::memcpy(&x, u.subspan(first, Lanes::kWidth).data(), sizeof x);
  const auto in_table = std::bit_cast<Bits>((x >= fast::kTableFrom) & (x < fast::kRightAngleFrom));
  if (Lanes::Mask(in_table) == 0) {
    return 0;
  }
  const auto bits = std::bit_cast<Bits>(x);
  // fast::TableRoot's index, 0 in the lanes outside the table (their results are not kept).
  const Bits index = ((bits >> fast::kPieceShift) - kRootFirstIndex) & in_table;
  const Doubles centre = std::bit_cast<Doubles>((bits & ~fast::kBelowPiece) | fast::kPieceCentre);
  const DoubleDoubles<Lanes> root = EvaluatePieceLanes<Lanes>(index, x - centre);
  const DoubleDoubles<Lanes> angle = ToDegreesLanes<Lanes>(root);
  Bits solved = in_table & RoundsToHiLanes<Lanes>(angle, kDegreesMargin);
  if constexpr (kRadians) {
    solved &= RoundsToHiLanes<Lanes>(root, kRadiansMargin);
  }
  std::memcpy(out.degrees.subspan(first, Lanes::kWidth).data(), &angle.hi, sizeof angle.hi);
  if (!out.radians.empty()) {
    std::memcpy(out.radians.subspan(first, Lanes::kWidth).data(), &root.hi, sizeof root.hi);
  }
  return Lanes::Mask(solved);
}

// Value i by the scalar path, or only marked as handed over. A template, so that each translation
// unit has its own, compiled for its own instruction set; rare in the lanes' loop, so kept out of
// it (inlined there, it slowed the SSE2 loop by half).
template <typename Lanes>
[[gnu::noinline]] void OneByOne(std::span<const double> u, std::size_t i, const Outputs& out) {
  if (!out.handed_over.empty()) {
    out.handed_over[i] = 1;
    return;
  }
  const PreciseRoot root = PreciseInverseInvolute(u[i]);
  out.degrees[i] = root.degrees;
  if (!out.radians.empty()) {
    out.radians[i] = root.radians;
  }
  if (!out.status.empty()) {
    out.status[i] = root.status;
  }
}

// The array solve with these lanes, with radians or without; the remainder and every lane left
// over one by one.
template <typename Lanes, bool kRadians>
void SolveWith(std::span<const double> u, const Outputs& outputs) {
  // A copy, which no store through the spans can change: the compiler keeps it in registers.
  const Outputs out = outputs;
  constexpr unsigned kAll = (1U << Lanes::kWidth) - 1;
  const std::size_t n = u.size();
  std::size_t i = 0;
  for (; i + Lanes::kWidth <= n; i += Lanes::kWidth) {
    const unsigned solved = SolveGroup<Lanes, kRadians>(u, i, out);
    if (!out.status.empty()) {
      for (std::size_t j = 0; j < Lanes::kWidth; ++j) {
        out.status[i + j] = PreciseStatus::kSolved;
      }
    }
    if (solved != kAll) [[unlikely]] {
      for (std::size_t j = 0; j < Lanes::kWidth; ++j) {
        if ((solved & (1U << j)) == 0) {
          OneByOne<Lanes>(u, i + j, out);
        }
      }
    }
  }
  for (; i < n; ++i) {
    OneByOne<Lanes>(u, i, out);
  }
}

// The array solve with these lanes: each way flattened into a function of its own, so that
// the lanes stay in registers (both ways flattened into one function ran SSE2's loop a half
// slower, as measured by bench/precise_array_bench).
template <typename Lanes, bool kRadians>
[[gnu::flatten, gnu::noinline]] void SolveFlat(std::span<const double> u, const Outputs& out) {
  SolveWith<Lanes, kRadians>(u, out);
}

template <typename Lanes>
void Solve(std::span<const double> u, const Outputs& out) {
  if (Lanes::kDegreesAlone && out.radians.empty()) {
    SolveFlat<Lanes, false>(u, out);
  } else {
    SolveFlat<Lanes, true>(u, out);
  }
}

}  // namespace precise::lanes
