// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The accurate evaluation's argument reduction, in exact integer arithmetic: a header of its
// own so that the tests can measure it against MPFR.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "trig_tables.h"
#include "wide_fixed.h"

namespace numeric::trig_reduction {

template <int kFraction>
struct FixedReduced {
  WideFixed<kFraction> r;  // |x| - k pi/2 = (negative ? -1 : 1) r, within 2 units
  unsigned quadrant;       // k mod 4
  bool negative;
};

// Bits j .. j + 31 of 2/pi = 0.b1 b2 b3 ..., b_j the most significant; j >= 1.
inline std::uint32_t TwoOverPiWord(int j) {
  const auto& limbs = trig_tables::kTwoOverPi;
  const int index = (j - 1) / 32;
  const int offset = (j - 1) % 32;
  const std::uint32_t high = limbs[index];
  if (offset == 0) {
    return high;
  }
  const std::uint32_t low = limbs[index + 1];
  return (high << offset) | (low >> (32 - offset));
}

// Bits at .. at + 31 of the integer in limbs (least significant first); bits outside are 0.
template <std::size_t kCount>
std::uint32_t WordAt(const std::array<std::uint32_t, kCount>& limbs, int at) {
  const auto limb = [&limbs](int i) -> std::uint64_t {
    return i >= 0 && i < static_cast<int>(kCount) ? limbs[i] : 0;
  };
  const int index = at >= 0 ? at / 32 : (at - 31) / 32;
  const int offset = at - 32 * index;
  const std::uint64_t pair = limb(index) | (limb(index + 1) << 32);
  return static_cast<std::uint32_t>(pair >> offset);
}

// Payne and Hanek's reduction. With x = m 2^e (m an integer below 2^53), x 2/pi modulo 4 needs
// only the bits of 2/pi from b_(e-1) on: the earlier ones contribute multiples of 4. A window
// of 32 (F + 3) of them, multiplied by m, gives x 2/pi modulo 4 to within
// 2^(53 + e - first - window + 1) <= 2^-(32 F + 41). Its fraction f, cut to F + 2 limbs
// (< 2^-(32 F + 64) more), picks k (k = floor + 1 when f >= 1/2) and r = |f - (0 or 1)| pi/2,
// with pi/2 cut to F + 2 limbs and the product cut likewise. Cutting r to F limbs costs less
// than one unit, and everything before it less than 2^-38 of one: r is within kArgumentErrorUnits
// (the test AccuratePath.ReductionStaysWithinItsUnits measures it against MPFR).
template <int kFraction>
FixedReduced<kFraction> PayneHanek(double ax) {
  constexpr int kWide = kFraction + 2;
  constexpr int kWindowLimbs = kFraction + 3;
  constexpr int kWindowBits = 32 * kWindowLimbs;
  using Wide = WideFixed<kWide>;

  const auto bits = std::bit_cast<std::uint64_t>(ax);
  const int e = static_cast<int>(bits >> 52) - 1075;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int first = std::max(1, e - 1);

  std::array<std::uint32_t, kWindowLimbs> window{};
  for (int c = 0; c < kWindowLimbs; ++c) {
    window[kWindowLimbs - 1 - c] = TwoOverPiWord(first + 32 * c);
  }
  // product = m * window, exactly
  std::array<std::uint32_t, kWindowLimbs + 2> product{};
  const std::array<std::uint64_t, 2> m_limbs = {m & 0xffffffffU, m >> 32};
  for (int i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < kWindowLimbs; ++j) {
      const std::uint64_t t = std::uint64_t{product[i + j]} + m_limbs[i] * window[j] + carry;
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product[i + kWindowLimbs] = static_cast<std::uint32_t>(carry);
  }
  // x 2/pi = product * 2^(e - first - kWindowBits + 1): the unit's bit in product.
  const int unit = first + kWindowBits - 1 - e;
  unsigned quadrant = WordAt(product, unit) & 3U;
  typename Wide::Limbs fraction{};
  for (int c = 0; c < kWide; ++c) {
    fraction[c] = WordAt(product, unit - 32 * (kWide - c));
  }
  Wide rho(fraction);
  const bool negative = (fraction[kWide - 1] >> 31) != 0;  // f >= 1/2
  if (negative) {
    rho = Wide::Integer(1) - rho;
    quadrant = (quadrant + 1) & 3U;
  }

  typename Wide::Limbs half_pi{};
  half_pi[kWide] = 1;
  for (int i = 0; i < kWide; ++i) {
    half_pi[kWide - 1 - i] = trig_tables::kHalfPiFraction[i];
  }
  const Wide r = rho * Wide(half_pi);
  return {r.template Resized<kFraction>(), quadrant, negative};
}

}  // namespace numeric::trig_reduction
