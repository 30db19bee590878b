// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixed-point arithmetic of the accurate evaluation, against GMP and MPFR: rounding to the
// nearest double (ties included) and the bracketing quotient, whose long division has a rare
// correction step that random operands almost never reach.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>

#include "numeric/wide_fixed.h"

namespace {

template <int kFraction>
class GmpValue {
 public:
  explicit GmpValue(const numeric::WideFixed<kFraction>& v) {
    mpz_init(value_);
    const auto& limbs = v.limbs();
    mpz_import(value_, limbs.size(), -1, sizeof(limbs[0]), 0, 0, limbs.data());
  }
  ~GmpValue() { mpz_clear(value_); }
  GmpValue(const GmpValue&) = delete;
  GmpValue& operator=(const GmpValue&) = delete;
  mpz_ptr get() { return value_; }

 private:
  mpz_t value_;
};

// The double nearest to n * 2^scale.
double Nearest(mpz_srcptr n, long scale) {
  mpfr_t v;
  mpfr_init2(v, static_cast<mpfr_prec_t>(mpz_sizeinbase(n, 2)) + 2);
  mpfr_set_z(v, n, MPFR_RNDN);  // exact
  mpfr_mul_2si(v, v, scale, MPFR_RNDN);
  const double d = mpfr_get_d(v, MPFR_RNDN);
  mpfr_clear(v);
  return d;
}

template <int kFraction>
double ExpectedNearest(const numeric::WideFixed<kFraction>& v) {
  GmpValue<kFraction> n(v);
  return Nearest(n.get(), -32L * kFraction);
}

// floor or ceiling of a 2^(32 F + 64) / b, scaled back and rounded to nearest.
template <int kFraction>
double ExpectedQuotient(const numeric::WideFixed<kFraction>& a,
                        const numeric::WideFixed<kFraction>& b, bool round_up) {
  GmpValue<kFraction> numerator(a);
  GmpValue<kFraction> denominator(b);
  const long scale = 32L * kFraction + 64;
  mpz_mul_2exp(numerator.get(), numerator.get(), static_cast<mp_bitcnt_t>(scale));
  mpz_t q;
  mpz_init(q);
  if (round_up) {
    mpz_cdiv_q(q, numerator.get(), denominator.get());
  } else {
    mpz_fdiv_q(q, numerator.get(), denominator.get());
  }
  const double d = Nearest(q, -scale);
  mpz_clear(q);
  return d;
}

template <int kFraction>
numeric::WideFixed<kFraction> RandomFixed(std::mt19937_64& engine) {
  typename numeric::WideFixed<kFraction>::Limbs limbs{};
  // Leading zero limbs now and then, so that divisors of every length occur.
  const int used = 1 + static_cast<int>(engine() % limbs.size());
  for (int i = 0; i < used; ++i) {
    limbs[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(engine());
  }
  if (limbs[static_cast<std::size_t>(used - 1)] == 0) {
    limbs[static_cast<std::size_t>(used - 1)] = 1;
  }
  return numeric::WideFixed<kFraction>(limbs);
}

TEST(WideFixed, NearestRoundsToNearestWithTiesToEven) {
  using Fixed = numeric::WideFixed<8>;
  std::mt19937_64 engine(7);
  for (int i = 0; i < 20'000; ++i) {
    const Fixed v = RandomFixed<8>(engine);
    ASSERT_EQ(v.Nearest(), ExpectedNearest(v)) << i;
  }
  // 1 + 2^-53 and 1 + 3 2^-53 lie halfway between two doubles.
  const Fixed one = Fixed::Integer(1);
  Fixed half_ulp;
  {
    Fixed::Limbs limbs{};
    limbs[6] = 1U << 11;  // 2^-53 is 2^203 units: bit 11 of limb 6
    half_ulp = Fixed(limbs);
  }
  EXPECT_EQ((one + half_ulp).Nearest(), 1.0);
  EXPECT_EQ((one + half_ulp * 3).Nearest(), 1 + 0x1p-51);
  EXPECT_EQ((one + half_ulp + Fixed::Units(1)).Nearest(), 1 + 0x1p-52);
}

TEST(WideFixed, QuotientIsCutTheWayAsked) {
  std::mt19937_64 engine(11);
  for (int i = 0; i < 20'000; ++i) {
    const auto a = RandomFixed<8>(engine);
    const auto b = RandomFixed<8>(engine);
    for (const bool up : {false, true}) {
      ASSERT_EQ(a.NearestQuotient(b, up), ExpectedQuotient(a, b, up))
          << i << (up ? " up" : " down");
    }
  }
}

// Operands for which the estimate of the leading quotient limb is one too large even after its
// two-limb check, so that the division must add the divisor back; without that correction the
// result would be 0x1.00000002p-1 (found by search).
TEST(WideFixed, QuotientWhereALimbNeedsCorrecting) {
  using Fixed = numeric::WideFixed<2>;
  const Fixed a(Fixed::Limbs{0x1, 0x80000001, 0x7fffffff});
  const Fixed b(Fixed::Limbs{0x80000001, 0x2, 0xffffffff});
  EXPECT_EQ(a.NearestQuotient(b, false), 0x1p-1);
  for (const bool up : {false, true}) {
    EXPECT_EQ(a.NearestQuotient(b, up), ExpectedQuotient(a, b, up));
  }
}

}  // namespace
