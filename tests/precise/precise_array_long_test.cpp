// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Ten million random doubles through the array solve on each instruction set, against the
// scalar solve bit for bit: the long label's run.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "precise/precise_detail.h"
#include "precise/precise_fast.h"
#include "precise_array_checks.h"

namespace {

using precise::detail::InstructionSet;

constexpr int kValues = 10'000'000;
constexpr int kGroup = 1 << 16;

class PreciseArrayLong : public testing::TestWithParam<InstructionSet> {};

// Three in four from the table region (every double there alike, so log-uniform), the rest
// any 64 bits at all: NaNs, negatives and every other way included.
TEST_P(PreciseArrayLong, TenMillionRandomDoublesMatchTheScalarSolve) {
  if (!precise::detail::UseInstructionSet(GetParam())) {
    GTEST_SKIP() << "this build or CPU has no " << precise_array_checks::SetName(GetParam());
  }
  std::mt19937_64 engine(20270104 + static_cast<int>(GetParam()));
  const auto lowest = std::bit_cast<std::uint64_t>(precise::fast::kTableFrom);
  const auto span = std::bit_cast<std::uint64_t>(precise::fast::kRightAngleFrom) - lowest;
  std::vector<double> u(kGroup);
  for (int done = 0; done < kValues; done += kGroup) {
    for (double& x : u) {
      const std::uint64_t bits = engine();
      x = std::bit_cast<double>(bits % 4 != 0 ? lowest + (bits >> 2) % span : bits);
    }
    ASSERT_TRUE(precise_array_checks::MatchesScalar(u));
  }
  precise::detail::UseInstructionSet(precise::detail::BestInstructionSet());
}

INSTANTIATE_TEST_SUITE_P(Sets, PreciseArrayLong,
                         testing::Values(InstructionSet::kSse2, InstructionSet::kAvx2),
                         [](const testing::TestParamInfo<InstructionSet>& info) {
                           return std::string(precise_array_checks::SetName(info.param));
                         });

}  // namespace
