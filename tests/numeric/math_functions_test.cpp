// Tangent and cosine are correctly rounded, so the program's digits are the same on every
// system; checked against quad precision.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "platform/math_functions.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr std::uint64_t kSeed = 20261222;

// The double nearest the quad-precision value, or NaN where the quad value lies so close to a
// rounding boundary that quad precision itself cannot tell.
double Rounded(__float128 exact) {
  const double nearest = static_cast<double>(exact);
  const double other =
      exact > nearest ? std::nextafter(nearest, INFINITY) : std::nextafter(nearest, -INFINITY);
  const __float128 midpoint = (static_cast<__float128>(nearest) + other) / 2;
  const __float128 margin = fabsq(exact) * static_cast<__float128>(1e-31);
  return fabsq(exact - midpoint) <= margin ? NAN : nearest;
}

void ExpectCorrectlyRounded(double x) {
  const __float128 q = x;
  const double tan_expected = Rounded(tanq(q));
  const double cos_expected = Rounded(cosq(q));
  if (!std::isnan(tan_expected)) {
    ASSERT_EQ(platform::Tan(x), tan_expected) << "tan of " << std::hexfloat << x;
  }
  if (!std::isnan(cos_expected)) {
    ASSERT_EQ(platform::Cos(x), cos_expected) << "cos of " << std::hexfloat << x;
  }
}

TEST(MathFunctions, CorrectlyRoundedWhereTheSolverWorks) {
  std::mt19937_64 random(kSeed);
  std::uniform_real_distribution<double> angle(0, kHalfPi);
  std::uniform_int_distribution<int> octaves(1, 40);
  for (int i = 0; i < 100'000; ++i) {
    ExpectCorrectlyRounded(angle(random));
    // Small angles, and angles just below 90°, where tan grows without bound.
    ExpectCorrectlyRounded(std::ldexp(angle(random), -octaves(random)));
    ExpectCorrectlyRounded(kHalfPi - std::ldexp(angle(random), -octaves(random)));
  }
}

TEST(MathFunctions, CorrectlyRoundedInEveryQuadrant) {
  std::mt19937_64 random(kSeed);
  std::uniform_real_distribution<double> anywhere(-platform::kExactRange, platform::kExactRange);
  for (int i = 0; i < 50'000; ++i) {
    ExpectCorrectlyRounded(anywhere(random));
  }
  // Doubles next to multiples of pi/2, where the reduction cancels the most.
  for (int k = -600; k <= 600; ++k) {
    const double near = static_cast<double>(k * acosq(0));
    ExpectCorrectlyRounded(near);
    ExpectCorrectlyRounded(std::nextafter(near, INFINITY));
    ExpectCorrectlyRounded(std::nextafter(near, -INFINITY));
  }
}

TEST(MathFunctions, EdgeValues) {
  EXPECT_EQ(platform::Tan(0.0), 0.0);
  EXPECT_TRUE(std::signbit(platform::Tan(-0.0)));
  EXPECT_EQ(platform::Cos(0.0), 1.0);
  EXPECT_EQ(platform::Tan(1e-300), 1e-300);
  EXPECT_TRUE(std::isnan(platform::Tan(NAN)));
  EXPECT_TRUE(std::isnan(platform::Cos(INFINITY)));
  // Beyond the exact range the C library answers.
  EXPECT_EQ(platform::Tan(1e6), std::tan(1e6));
  EXPECT_EQ(platform::Cos(-1e6), std::cos(-1e6));
}

TEST(MathFunctions, SquareIsOneRounding) {
  std::mt19937_64 random(kSeed);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 10'000; ++i) {
    const double q = unit(random);
    ASSERT_EQ(platform::Pow(q, 2), q * q);
  }
  EXPECT_EQ(platform::Pow(2, 10), 1024);
  EXPECT_EQ(platform::Pow(9, 0.5), 3);
}

}  // namespace
