// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The precise inverse involute is correctly rounded in radians and in degrees: checked against
// MPFR on the special values, the edges of each way of evaluating, samples of the whole double
// range and of the gear range, roots placed next to rounding boundaries, and the hard cases the
// search found; the fast evaluation's error against its bounds at every piece of its tables,
// and the exact decision on its own.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "mpfr_involute.h"
#include "mpfr_real.h"
#include "numeric/wide_unsigned.h"
#include "precise/precise_detail.h"
#include "precise/precise_exact.h"
#include "precise/precise_fast.h"
#include "precise/precise_inverse.h"
#include "precise/precise_tables.h"
#include "precise_checks.h"
#include "precise_hard_cases.h"
#include "precise_sample.h"

namespace {

using precise::PreciseInverseInvolute;
using precise::PreciseRoot;
using precise::PreciseStatus;
using precise::detail::Fast;
using precise::detail::FastResult;
using precise_checks::Hex;
using precise_checks::IsNearest;
using tools::AngleUnit;
using tools::MpfrInvolute;
namespace exact = precise::exact;
namespace fast = precise::fast;
namespace tables = precise::tables;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double Next(double x, bool up) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return std::bit_cast<double>(up ? bits + 1 : bits - 1);
}

// The involute reference works in MPFR's widest exponent range while it lives, and gives the
// previous range back when it ends.
TEST(MpfrInvolute, WidensTheExponentRangeOnlyWhileItLives) {
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  {
    const MpfrInvolute mpfr;
    EXPECT_EQ(mpfr_get_emin(), mpfr_get_emin_min());
    EXPECT_EQ(mpfr_get_emax(), mpfr_get_emax_max());
  }
  EXPECT_EQ(mpfr_get_emin(), emin);
  EXPECT_EQ(mpfr_get_emax(), emax);
}

// The exact decision alone, from the fast result whether or not its rounding test passed,
// gives the double nearest to the root too.
testing::AssertionResult DecidesAlone(MpfrInvolute& mpfr, double u) {
  const FastResult f = Fast(u);
  const double radians =
      exact::Decide(exact::Unit::kRadians, u, {f.radians.hi, f.radians.lo}).value;
  const double degrees =
      exact::Decide(exact::Unit::kDegrees, u, {f.degrees.hi, f.degrees.lo}).value;
  return IsNearest(mpfr, u, {.radians = radians, .degrees = degrees});
}

struct Special {
  const char* name;
  double u;
  PreciseStatus status;
};

class PreciseSpecials : public testing::TestWithParam<Special> {};

TEST_P(PreciseSpecials, AreRefusedOrCorrectlyRounded) {
  const Special& c = GetParam();
  const PreciseRoot root = PreciseInverseInvolute(c.u);
  ASSERT_EQ(root.status, c.status);
  if (c.status != PreciseStatus::kSolved) {
    EXPECT_EQ(root.radians, 0);
    EXPECT_EQ(root.degrees, 0);
    return;
  }
  if (c.u >= fast::kFlatFrom) {
    // +inf too: the double nearest to pi/2, and 90.
    EXPECT_EQ(root.radians, 0x1.921fb54442d18p+0);
    EXPECT_EQ(root.degrees, 90);
  }
  if (std::isfinite(c.u)) {
    MpfrInvolute mpfr;
    EXPECT_TRUE(IsNearest(mpfr, c.u, root));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, PreciseSpecials,
    testing::Values(
        Special{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(),
                PreciseStatus::kSolved},
        Special{"SmallestNormal", std::numeric_limits<double>::min(), PreciseStatus::kSolved},
        Special{"Largest", std::numeric_limits<double>::max(), PreciseStatus::kSolved},
        Special{"PlusInfinity", kInfinity, PreciseStatus::kSolved},
        Special{"One", 1, PreciseStatus::kSolved},
        Special{"NotANumber", std::numeric_limits<double>::quiet_NaN(), PreciseStatus::kNotANumber},
        Special{"NegativeNotANumber", -std::numeric_limits<double>::quiet_NaN(),
                PreciseStatus::kNotANumber},
        Special{"Zero", 0.0, PreciseStatus::kOutOfRange},
        Special{"NegativeZero", -0.0, PreciseStatus::kOutOfRange},
        Special{"MinusOne", -1.0, PreciseStatus::kOutOfRange},
        Special{"NegativeSubnormal", -std::numeric_limits<double>::denorm_min(),
                PreciseStatus::kOutOfRange},
        Special{"MinusInfinity", -kInfinity, PreciseStatus::kOutOfRange}),
    [](const testing::TestParamInfo<Special>& info) { return std::string(info.param.name); });

// From u = 2^53 on the results are the double nearest pi/2 and 90 without evaluation: the root
// rises from its value at 2^53 towards pi/2, which lies 0.2757 ulp above that double, so it stays
// at least 0.22 ulp (radians) and 0.05 ulp (degrees) from a midpoint; at 2^53 it is nearest.
TEST(PreciseFlat, RootsFromTwoToThe53RoundWithAMargin) {
  MpfrInvolute mpfr;
  for (const double u : {fast::kFlatFrom, 0x1p60, std::numeric_limits<double>::max()}) {
    EXPECT_GE(std::fabs(mpfr.MidpointDistance(AngleUnit::kRadians, u)), 0.22) << Hex(u);
    EXPECT_GE(std::fabs(mpfr.MidpointDistance(AngleUnit::kDegrees, u)), 0.05) << Hex(u);
  }
}

TEST(PreciseSample, GearRangeEndsAreTheInvolutesOf5And45Degrees) {
  MpfrInvolute mpfr;
  tools::MpfrReal u(256);
  tools::MpfrReal x(256);
  for (const auto& [degrees, expected] :
       {std::pair{5, precise_sample::kGearLowest}, std::pair{45, precise_sample::kGearHighest}}) {
    mpfr_const_pi(x.get(), MPFR_RNDN);
    mpfr_mul_ui(x.get(), x.get(), degrees, MPFR_RNDN);
    mpfr_div_ui(x.get(), x.get(), 180, MPFR_RNDN);
    mpfr.Involute(u.get(), x.get());
    EXPECT_EQ(mpfr_get_d(u.get(), MPFR_RNDN), expected) << degrees << "°";
  }
}

TEST(PreciseEdges, EveryEdgeValueIsCorrectlyRounded) {
  MpfrInvolute mpfr;
  for (const double u : precise_sample::EdgeValues()) {
    const PreciseRoot root = PreciseInverseInvolute(u);
    if (!(u > 0)) {
      EXPECT_NE(root.status, PreciseStatus::kSolved) << Hex(u);
      continue;
    }
    EXPECT_TRUE(IsNearest(mpfr, u, root));
    if (std::isfinite(u) && u < fast::kFlatFrom) {
      EXPECT_TRUE(DecidesAlone(mpfr, u));
    }
  }
}

// A sample of each range: both results against MPFR, and how often the exact decision had to
// answer. The fast bounds (2^-69 to 2^-72) make that about one u in 10^4 or fewer; a count far
// above it means a bound or the rounding test has gone loose.
class PreciseSampleTest : public testing::TestWithParam<precise_sample::Range> {};

TEST_P(PreciseSampleTest, IsCorrectlyRoundedAndMostlyFast) {
  MpfrInvolute mpfr;
  int decided = 0;
  int total = 0;
  for (int b = 0; b < INVCALC_PRECISE_SAMPLE_BLOCKS; ++b) {
    precise_sample::Block block(GetParam(), b);
    for (int i = 0; i < precise_sample::kBlockSize; ++i) {
      const double u = block.Next();
      const PreciseRoot root = PreciseInverseInvolute(u);
      ASSERT_TRUE(IsNearest(mpfr, u, root));
      if (u < fast::kFlatFrom) {
        const FastResult f = Fast(u);
        decided += (f.radians_rounds ? 0 : 1) + (f.degrees_rounds ? 0 : 1);
      }
      ++total;
    }
  }
  RecordProperty("exact_decisions", decided);
  EXPECT_LE(decided, 2 * total / 1000) << decided << " exact decisions in " << total << " u";
}

INSTANTIATE_TEST_SUITE_P(Ranges, PreciseSampleTest,
                         testing::Values(precise_sample::Range::kWhole,
                                         precise_sample::Range::kGear),
                         [](const testing::TestParamInfo<precise_sample::Range>& info) {
                           return info.param == precise_sample::Range::kWhole ? "Whole" : "Gear";
                         });

// The fast error against its bound where the analysis puts the worst: both ends and the centre
// of every piece of both tables (the cube root's at k from both of its regions and among the
// subnormals), and across the way next to 90°.
struct Worst {
  double error = 0;
  double over_bound = 0;
  void Record() const {
    testing::Test::RecordProperty("worst_error_log2", std::to_string(std::log2(error)));
    testing::Test::RecordProperty("worst_error_over_bound", std::to_string(over_bound));
  }
};

void ExpectWithinBound(MpfrInvolute& mpfr, double u, Worst& worst) {
  const FastResult f = Fast(u);
  const double radians = mpfr.RelativeError(AngleUnit::kRadians, u, f.radians.hi, f.radians.lo);
  const double degrees = mpfr.RelativeError(AngleUnit::kDegrees, u, f.degrees.hi, f.degrees.lo);
  EXPECT_LE(radians, f.radians_bound) << "u = " << Hex(u);
  EXPECT_LE(degrees, f.degrees_bound) << "u = " << Hex(u);
  worst.error = std::max({worst.error, radians, degrees});
  worst.over_bound =
      std::max({worst.over_bound, radians / f.radians_bound, degrees / f.degrees_bound});
}

std::vector<double> PieceEnds(double lowest, int pieces_per_binade, int binades) {
  std::vector<double> out;
  for (int e = 0; e < binades; ++e) {
    for (int i = 0; i < pieces_per_binade; ++i) {
      const double start = std::ldexp(lowest, e) * (1 + static_cast<double>(i) / pieces_per_binade);
      const double end =
          std::ldexp(lowest, e) * (1 + static_cast<double>(i + 1) / pieces_per_binade);
      out.insert(out.end(), {start, (start + end) / 2, Next(end, false)});
    }
  }
  return out;
}

TEST(PreciseFastPath, ErrorAtEveryTablePieceStaysWithinItsBound) {
  MpfrInvolute mpfr;
  Worst worst;
  for (const double u : PieceEnds(fast::kTableFrom, tables::kPiecesPerBinade,
                                  tables::kRootHighestExponent - tables::kRootLowestExponent)) {
    ExpectWithinBound(mpfr, u, worst);
  }
  worst.Record();
}

TEST(PreciseFastPath, ErrorAtEveryCubeRootPieceStaysWithinItsBound) {
  MpfrInvolute mpfr;
  Worst worst;
  // W 8^k: every k of the corrected region (u from 2^-132 to 2^-24, the first across its
  // start), so that the correction is seen wherever it exceeds the bound without it; k = -60
  // beyond it, and k = -358 among the subnormals.
  std::vector<int> ks = {-60, -358};
  for (int k = -44; k <= -9; ++k) {
    ks.push_back(k);
  }
  for (const int k : ks) {
    for (const double w : PieceEnds(1, tables::kPiecesPerBinade, 3)) {
      ExpectWithinBound(mpfr, std::ldexp(w, 3 * k), worst);
    }
  }
  worst.Record();
}

TEST(PreciseFastPath, ErrorNextToRightAngleStaysWithinItsBound) {
  MpfrInvolute mpfr;
  Worst worst;
  std::mt19937_64 engine(precise_sample::kSeed);
  for (int e = 6; e < 53; ++e) {
    for (int i = 0; i < 40; ++i) {
      const double unit = static_cast<double>(engine() >> 11) * 0x1p-53;
      ExpectWithinBound(mpfr, std::ldexp(1 + unit, e), worst);
    }
    ExpectWithinBound(mpfr, std::ldexp(1, e), worst);
  }
  ExpectWithinBound(mpfr, Next(fast::kFlatFrom, false), worst);
  worst.Record();
}

// The exact decision alone, across every region.
TEST(PreciseExactDecision, GivesTheNearestDoubleEverywhere) {
  MpfrInvolute mpfr;
  std::mt19937_64 engine(precise_sample::kSeed + 1);
  for (int i = 0; i < 400; ++i) {
    const double e = -1074 + static_cast<double>(engine() >> 11) * 0x1p-53 * (53 + 1074);
    const double u = std::exp2(e);
    EXPECT_TRUE(DecidesAlone(mpfr, u));
  }
}

// A WideUnsigned value times 2^-p, exactly.
void SetScaled(mpfr_ptr out, const numeric::WideUnsigned& v, int p) {
  mpfr_set_ui(out, 0, MPFR_RNDN);
  const auto& limbs = v.limbs();
  for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
    mpfr_mul_2ui(out, out, 32, MPFR_RNDN);
    mpfr_add_ui(out, out, *it, MPFR_RNDN);
  }
  mpfr_div_2ui(out, out, static_cast<unsigned long>(p), MPFR_RNDN);
}

// exact lies in the bracket; its width in units of 2^-p is recorded in widest.
testing::AssertionResult Holds(const exact::Bracket& bracket, mpfr_srcptr value, int p,
                               double& widest) {
  tools::MpfrReal low(4096);
  tools::MpfrReal high(4096);
  SetScaled(low.get(), bracket.low, p);
  SetScaled(high.get(), bracket.high, p);
  if (mpfr_cmp(low.get(), value) > 0 || mpfr_cmp(high.get(), value) < 0) {
    return testing::AssertionFailure() << "the bracket misses the exact value";
  }
  mpfr_sub(high.get(), high.get(), low.get(), MPFR_RNDN);
  mpfr_mul_2ui(high.get(), high.get(), static_cast<unsigned long>(p), MPFR_RNDN);
  widest = std::max(widest, mpfr_get_d(high.get(), MPFR_RNDU));
  return testing::AssertionSuccess();
}

// The exact decision rests on brackets of S(x) = (sin x - x cos x) / x^3, cos x and pi that
// hold the exact values: checked against MPFR at angles of every size up to pi/2, at the first
// precision and the next two, with their widths recorded.
TEST(PreciseExactDecision, SeriesAndPiBracketsHoldTheExactValues) {
  std::mt19937_64 engine(precise_sample::kSeed + 3);
  tools::MpfrReal x(4096);
  tools::MpfrReal sine(4096);
  tools::MpfrReal cosine(4096);
  tools::MpfrReal s(4096);
  double widest = 0;
  double widest_pi = 0;
  for (const int p :
       {exact::kFirstFractionBits, 2 * exact::kFirstFractionBits, 4 * exact::kFirstFractionBits}) {
    for (int i = 0; i < 200; ++i) {
      const double unit = static_cast<double>(engine() >> 11) * 0x1p-53;
      const double angle = i == 0 ? 0x1.921fb54442d18p+0 : std::exp2(-60 + unit * 60.65);
      int exponent = 0;
      const double fraction = std::frexp(angle, &exponent);  // angle = fraction 2^exponent
      const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
      const exact::Series series =
          exact::SeriesAt(numeric::WideUnsigned(mantissa).ShiftedLeft(p - 53), exponent, p);
      mpfr_set_d(x.get(), angle, MPFR_RNDN);
      mpfr_sin_cos(sine.get(), cosine.get(), x.get(), MPFR_RNDN);
      mpfr_mul(s.get(), x.get(), cosine.get(), MPFR_RNDN);
      mpfr_sub(s.get(), sine.get(), s.get(), MPFR_RNDN);
      mpfr_div(s.get(), s.get(), x.get(), MPFR_RNDN);
      mpfr_div(s.get(), s.get(), x.get(), MPFR_RNDN);
      mpfr_div(s.get(), s.get(), x.get(), MPFR_RNDN);
      ASSERT_TRUE(Holds(series.s, s.get(), p, widest)) << "S at " << Hex(angle) << ", p = " << p;
      ASSERT_TRUE(Holds(series.c, cosine.get(), p, widest))
          << "cos at " << Hex(angle) << ", p = " << p;
    }
    mpfr_const_pi(x.get(), MPFR_RNDN);
    ASSERT_TRUE(Holds(exact::PiBracket(p), x.get(), p, widest_pi)) << "pi, p = " << p;
  }
  // The counted errors grow with the number of terms, about p / 4: a few hundred units.
  EXPECT_LT(widest, 1024);
  EXPECT_LT(widest_pi, 16 * 1024);
  RecordProperty("widest_series_bracket_units", std::to_string(widest));
  RecordProperty("widest_pi_bracket_units", std::to_string(widest_pi));
}

// Roots placed next to a rounding boundary: for a midpoint m between doubles, the double u
// nearest to inv(m) puts the root within half an ulp of u over inv'(m) of m, which for large u
// is far below an ulp of the root. The fast test must hand these over, and the decision must
// get them right.
class NearMidpoint : public testing::TestWithParam<AngleUnit> {};

TEST_P(NearMidpoint, RootsNextToARoundingBoundaryAreCorrectlyRounded) {
  MpfrInvolute mpfr;
  std::mt19937_64 engine(precise_sample::kSeed + 2);
  tools::MpfrReal m(256);
  tools::MpfrReal u(256);
  tools::MpfrReal pi(300);
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  int handed_over = 0;
  for (int i = 0; i < 300; ++i) {
    // A root between 2^-30 and just below pi/2, then the midpoint above it.
    const double unit = static_cast<double>(engine() >> 11) * 0x1p-53;
    const double alpha = i % 3 == 0 ? 1.5707963 + unit * 2.6e-8 : std::exp2(-30 + unit * 30.6);
    const double angle = GetParam() == AngleUnit::kRadians ? alpha : alpha * (180 / M_PI);
    mpfr_set_d(m.get(), angle, MPFR_RNDN);
    mpfr_add_d(m.get(), m.get(), Next(angle, true), MPFR_RNDN);
    mpfr_div_2ui(m.get(), m.get(), 1, MPFR_RNDN);
    if (GetParam() == AngleUnit::kDegrees) {
      mpfr_mul(m.get(), m.get(), pi.get(), MPFR_RNDN);
      mpfr_div_ui(m.get(), m.get(), 180, MPFR_RNDN);
    }
    mpfr.Involute(u.get(), m.get());
    const double value = mpfr_get_d(u.get(), MPFR_RNDN);
    if (!(value > 0) || value >= fast::kFlatFrom) {
      continue;
    }
    const PreciseRoot root = PreciseInverseInvolute(value);
    ASSERT_TRUE(IsNearest(mpfr, value, root));
    const FastResult f = Fast(value);
    handed_over +=
        (GetParam() == AngleUnit::kRadians ? f.radians_rounds : f.degrees_rounds) ? 0 : 1;
  }
  // About a third of the roots lie within 2^-30 ulp of their midpoint.
  EXPECT_GT(handed_over, 50);
}

INSTANTIATE_TEST_SUITE_P(Units, NearMidpoint,
                         testing::Values(AngleUnit::kRadians, AngleUnit::kDegrees),
                         [](const testing::TestParamInfo<AngleUnit>& info) {
                           return info.param == AngleUnit::kRadians ? "Radians" : "Degrees";
                         });

// The hard cases the search found, with their units.
struct HardCase {
  AngleUnit unit;
  double u;
  double distance_log2;
};

std::vector<HardCase> HardCases() {
  std::vector<HardCase> out;
  for (const precise_hard_cases::Line& line : precise_hard_cases::Read()) {
    EXPECT_TRUE(line.well_formed) << line.text;
    out.push_back(
        {line.radians ? AngleUnit::kRadians : AngleUnit::kDegrees, line.u, line.distance_log2});
  }
  return out;
}

TEST(PreciseHardCases, AreCorrectlyRoundedAndDecidedAtTheFirstPrecision) {
  const std::vector<HardCase> cases = HardCases();
  ASSERT_FALSE(cases.empty());
  MpfrInvolute mpfr;
  double nearest = 0;
  for (const HardCase& c : cases) {
    SCOPED_TRACE(Hex(c.u));
    const PreciseRoot root = PreciseInverseInvolute(c.u);
    ASSERT_TRUE(IsNearest(mpfr, c.u, root));
    // The listed distance is the root's.
    const double distance = std::fabs(mpfr.MidpointDistance(c.unit, c.u));
    EXPECT_NEAR(std::log2(distance), c.distance_log2, 0.01);
    nearest = std::min(nearest, c.distance_log2);
    const FastResult f = Fast(c.u);
    const bool radians = c.unit == AngleUnit::kRadians;
    const exact::Decision decision =
        exact::Decide(radians ? exact::Unit::kRadians : exact::Unit::kDegrees, c.u,
                      radians ? exact::Approximation{f.radians.hi, f.radians.lo}
                              : exact::Approximation{f.degrees.hi, f.degrees.lo});
    EXPECT_EQ(decision.value, radians ? root.radians : root.degrees);
    EXPECT_EQ(decision.fraction_bits, exact::kFirstFractionBits);
  }
  RecordProperty("nearest_log2", std::to_string(nearest));
}

}  // namespace
