// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The array solve against the scalar one, bit for bit, on each instruction set the machine has:
// the scalar path is proven and checked against MPFR (precise_test.cpp), so equal bits carry
// that over.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "precise/precise_array.h"
#include "precise/precise_detail.h"
#include "precise/precise_fast.h"
#include "precise/precise_inverse.h"
#include "precise/precise_tables.h"
#include "precise_array_checks.h"
#include "precise_hard_cases.h"
#include "precise_sample.h"

namespace {

using precise::detail::InstructionSet;
using precise_array_checks::MatchesScalar;
using precise_array_checks::SetName;

class PreciseArray : public testing::TestWithParam<InstructionSet> {
 protected:
  void SetUp() override {
    if (!precise::detail::UseInstructionSet(GetParam())) {
      GTEST_SKIP() << "this build or CPU has no " << SetName(GetParam());
    }
  }
  void TearDown() override {
    precise::detail::UseInstructionSet(precise::detail::BestInstructionSet());
  }
};

std::vector<double> WithNeighbours(const std::vector<double>& values) {
  std::vector<double> out;
  for (const double x : values) {
    out.push_back(std::nextafter(x, -std::numeric_limits<double>::infinity()));
    out.push_back(x);
    out.push_back(std::nextafter(x, std::numeric_limits<double>::infinity()));
  }
  return out;
}

// Both sides of every piece's edge in the table, the edges of every way of evaluating, the
// special values and the subnormals.
std::vector<double> Boundaries() {
  std::vector<double> edges;
  for (int e = precise::tables::kRootLowestExponent; e <= precise::tables::kRootHighestExponent;
       ++e) {
    for (int i = 0; i < precise::tables::kPiecesPerBinade; ++i) {
      edges.push_back(std::ldexp(1 + i / 32.0, e));
    }
  }
  for (const double x : {0x1p-130, 0x1p-100, 0x1p-24, 0x1p6, 0x1p53, 0x1p-1022, 0x1p-1074,
                         0x1p-1060, std::numeric_limits<double>::max()}) {
    edges.push_back(x);
  }
  std::vector<double> out = WithNeighbours(edges);
  for (const double x : precise_sample::EdgeValues()) {
    out.push_back(x);
  }
  for (const double x :
       {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::signaling_NaN(), 0.0, -0.0, -0x1p-24, -0.5, -0x1p-1074,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        0x1p-1023, 0x1.fffffffffffffp-1023}) {
    out.push_back(x);
  }
  return out;
}

TEST_P(PreciseArray, MatchesScalarAtEveryBoundaryBetweenPieces) {
  const std::vector<double> u = Boundaries();
  // Each value in every lane: the array shifted by one value, width times over.
  for (std::size_t shift = 0; shift < 4; ++shift) {
    const std::vector<double> shifted(u.begin() + static_cast<std::ptrdiff_t>(shift), u.end());
    EXPECT_TRUE(MatchesScalar(shifted));
  }
}

TEST_P(PreciseArray, MatchesScalarOnTheSamples) {
  for (const precise_sample::Range range :
       {precise_sample::Range::kWhole, precise_sample::Range::kGear}) {
    for (int b = 0; b < INVCALC_PRECISE_SAMPLE_BLOCKS; ++b) {
      precise_sample::Block block(range, b);
      std::vector<double> u(precise_sample::kBlockSize);
      for (double& x : u) {
        x = block.Next();
      }
      EXPECT_TRUE(MatchesScalar(u));
    }
  }
}

TEST_P(PreciseArray, MatchesScalarOnTheHardCases) {
  std::vector<double> u;
  for (const precise_hard_cases::Line& line : precise_hard_cases::Read()) {
    u.push_back(line.u);
  }
  ASSERT_GT(u.size(), 40U);
  EXPECT_TRUE(MatchesScalar(u));
}

// The table's u whose fast rounding test fails, found with the scalar evaluation, each among
// values that pass, in every lane: the vector path must hand them over.
TEST_P(PreciseArray, HandsOverTheTableValuesWhoseRoundingTestFails) {
  std::mt19937_64 engine(20270104);
  const auto lowest = std::bit_cast<std::uint64_t>(precise::fast::kTableFrom);
  const auto span = std::bit_cast<std::uint64_t>(precise::fast::kRightAngleFrom) - lowest;
  std::vector<double> undecided;
  while (undecided.size() < 24) {
    const double u = std::bit_cast<double>(lowest + engine() % span);
    const precise::detail::FastResult fast = precise::detail::Fast(u);
    if (!fast.radians_rounds || !fast.degrees_rounds) {
      undecided.push_back(u);
    }
  }
  for (std::size_t lane = 0; lane < 4; ++lane) {
    std::vector<double> u;
    for (const double hard : undecided) {
      for (std::size_t j = 0; j < 4; ++j) {
        u.push_back(j == lane ? hard : 0.02734 + static_cast<double>(j) / 64);
      }
    }
    EXPECT_TRUE(MatchesScalar(u));
  }
}

// The vector path alone hands over exactly the values whose scalar rounding test fails or that
// lie outside the table region, and keeps for the rest the scalar evaluation's hi in both units:
// a rounding test in the lanes that passed more often would give the scalar path's bits nearly
// always all the same, so the comparison above could not see it.
// The vector sets alone.
class PreciseArrayLanes : public PreciseArray {};

TEST_P(PreciseArrayLanes, HandsOverExactlyWhereTheScalarRoundingTestFails) {
  std::mt19937_64 engine(20270105);
  const auto lowest = std::bit_cast<std::uint64_t>(precise::fast::kTableFrom);
  const auto span = std::bit_cast<std::uint64_t>(precise::fast::kRightAngleFrom) - lowest;
  std::vector<double> u = Boundaries();
  std::size_t undecided = 0;
  while (undecided < 32) {
    const double x = std::bit_cast<double>(lowest + engine() % span);
    const precise::detail::FastResult fast = precise::detail::Fast(x);
    if (!fast.radians_rounds || !fast.degrees_rounds) {
      ++undecided;
      u.push_back(x);
    } else if (engine() % 64 == 0) {
      u.push_back(x);
    }
  }
  // With radians and with the degrees alone, whose lanes test the degrees' rounding only: the
  // scalar path's degrees do not depend on the radians' test.
  for (const bool with_radians : {true, false}) {
    SCOPED_TRACE(with_radians ? "with radians" : "degrees alone");
    std::vector<double> degrees(u.size());
    std::vector<double> radians(with_radians ? u.size() : 0);
    std::vector<std::uint8_t> handed_over(u.size());
    ASSERT_TRUE(precise::detail::SolveLanesAlone(GetParam(), u, degrees, radians, handed_over));
    const std::size_t width = GetParam() == InstructionSet::kSse2 ? 2 : 4;
    int wrong = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
      const bool in_table =
          u[i] >= precise::fast::kTableFrom && u[i] < precise::fast::kRightAngleFrom;
      // The lanes of the last, partial group go to the scalar path whole.
      const bool in_a_group = i < u.size() - u.size() % width;
      bool expected = true;
      if (in_table && in_a_group) {
        const precise::detail::FastResult fast = precise::detail::Fast(u[i]);
        // SSE2 keeps the radians' test even for the degrees alone (faster there).
        const bool radians_tested = with_radians || GetParam() == InstructionSet::kSse2;
        expected = (radians_tested && !fast.radians_rounds) || !fast.degrees_rounds;
        if (!expected &&
            (degrees[i] != fast.degrees.hi || (with_radians && radians[i] != fast.radians.hi))) {
          ADD_FAILURE() << std::hexfloat << "u = " << u[i] << ": not the scalar evaluation's hi";
        }
      }
      if ((handed_over[i] != 0) != expected && in_a_group && ++wrong <= 5) {
        ADD_FAILURE() << std::hexfloat << "u = " << u[i]
                      << (expected ? " kept, but its scalar rounding test fails"
                                   : " handed over, but its scalar rounding test passes");
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Every length to past two groups of the widest set, from every offset in a buffer (so no
// group starts aligned to the vector's size), with radians and status asked for or not; nothing
// past the end is written.
TEST_P(PreciseArray, WritesExactlyTheValuesAskedForAtAnyLengthAndOffset) {
  constexpr double kUntouched = -12345;
  std::vector<double> values(24);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = std::ldexp(1.3, static_cast<int>(i) % 9 - 7) * (i % 5 == 4 ? -1 : 1);
  }
  for (std::size_t offset = 0; offset < 4; ++offset) {
    for (std::size_t n = 0; n + offset <= 21; ++n) {
      for (const bool full : {false, true}) {
        std::vector<double> degrees(values.size(), kUntouched);
        std::vector<double> radians(values.size(), kUntouched);
        std::vector<precise::PreciseStatus> status(values.size(),
                                                   precise::PreciseStatus::kNotANumber);
        const std::span<const double> in = std::span(values).subspan(offset, n);
        precise::PreciseInverseInvoluteArray(
            in, std::span(degrees).subspan(offset, n),
            full ? std::span(radians).subspan(offset, n) : std::span<double>(),
            full ? std::span(status).subspan(offset, n) : std::span<precise::PreciseStatus>());
        for (std::size_t i = 0; i < values.size(); ++i) {
          const bool inside = i >= offset && i < offset + n;
          SCOPED_TRACE(testing::Message() << "offset " << offset << ", n " << n << ", i " << i);
          if (!inside) {
            EXPECT_EQ(degrees[i], kUntouched);
            EXPECT_EQ(radians[i], kUntouched);
            EXPECT_EQ(status[i], precise::PreciseStatus::kNotANumber);
            continue;
          }
          const precise::PreciseRoot root = precise::PreciseInverseInvolute(values[i]);
          EXPECT_EQ(std::bit_cast<std::uint64_t>(degrees[i]),
                    std::bit_cast<std::uint64_t>(root.degrees));
          if (full) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(radians[i]),
                      std::bit_cast<std::uint64_t>(root.radians));
            EXPECT_EQ(status[i], root.status);
          } else {
            EXPECT_EQ(radians[i], kUntouched);
          }
        }
      }
    }
  }
}

TEST_P(PreciseArray, GivesEachValueItsStatus) {
  const std::vector<double> u = {0.02734, std::numeric_limits<double>::quiet_NaN(), -1.0,  0.0,
                                 0x1p54,  std::numeric_limits<double>::infinity(),  1e-30, 0.5,
                                 -0.0};
  std::vector<double> degrees(u.size());
  std::vector<precise::PreciseStatus> status(u.size());
  precise::PreciseInverseInvoluteArray(u, degrees, {}, status);
  using precise::PreciseStatus;
  const std::vector<PreciseStatus> expected = {
      PreciseStatus::kSolved,     PreciseStatus::kNotANumber, PreciseStatus::kOutOfRange,
      PreciseStatus::kOutOfRange, PreciseStatus::kSolved,     PreciseStatus::kSolved,
      PreciseStatus::kSolved,     PreciseStatus::kSolved,     PreciseStatus::kOutOfRange};
  EXPECT_EQ(status, expected);
  EXPECT_EQ(degrees[1], 0);
  EXPECT_EQ(degrees[2], 0);
  EXPECT_EQ(degrees[4], 90);
}

INSTANTIATE_TEST_SUITE_P(Sets, PreciseArray,
                         testing::Values(InstructionSet::kScalar, InstructionSet::kSse2,
                                         InstructionSet::kAvx2),
                         [](const testing::TestParamInfo<InstructionSet>& info) {
                           return std::string(SetName(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(Sets, PreciseArrayLanes,
                         testing::Values(InstructionSet::kSse2, InstructionSet::kAvx2),
                         [](const testing::TestParamInfo<InstructionSet>& info) {
                           return std::string(SetName(info.param));
                         });

TEST(PreciseArraySets, TheBestSetIsInUseUntilAnotherIsAskedFor) {
  EXPECT_EQ(precise::detail::InstructionSetInUse(), precise::detail::BestInstructionSet());
  EXPECT_TRUE(precise::detail::UseInstructionSet(InstructionSet::kScalar));
  EXPECT_EQ(precise::detail::InstructionSetInUse(), InstructionSet::kScalar);
  EXPECT_TRUE(precise::detail::UseInstructionSet(precise::detail::BestInstructionSet()));
}

}  // namespace
