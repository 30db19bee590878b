// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the array solve's tests assert: its results are the scalar solve's, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>

#include "precise/precise_array.h"
#include "precise/precise_detail.h"
#include "precise/precise_inverse.h"

namespace precise_array_checks {

inline std::string_view SetName(precise::detail::InstructionSet set) {
  switch (set) {
    case precise::detail::InstructionSet::kScalar:
      return "Scalar";
    case precise::detail::InstructionSet::kSse2:
      return "Sse2";
    case precise::detail::InstructionSet::kAvx2:
      return "Avx2";
  }
  return "";
}

// The array solve of u, in the set in use, against PreciseInverseInvolute of each value: the
// same degrees, radians and status, bit for bit, and the same degrees asked for alone (a way of
// its own in the lanes). Names the first few that differ.
inline testing::AssertionResult MatchesScalar(std::span<const double> u) {
  std::vector<double> degrees(u.size());
  std::vector<double> radians(u.size());
  std::vector<precise::PreciseStatus> status(u.size());
  precise::PreciseInverseInvoluteArray(u, degrees, radians, status);
  std::vector<double> degrees_alone(u.size());
  precise::PreciseInverseInvoluteArray(u, degrees_alone, {}, {});
  std::ostringstream differences;
  int count = 0;
  for (std::size_t i = 0; i < u.size(); ++i) {
    const precise::PreciseRoot root = precise::PreciseInverseInvolute(u[i]);
    if (std::bit_cast<std::uint64_t>(degrees[i]) != std::bit_cast<std::uint64_t>(root.degrees) ||
        std::bit_cast<std::uint64_t>(degrees_alone[i]) !=
            std::bit_cast<std::uint64_t>(root.degrees) ||
        std::bit_cast<std::uint64_t>(radians[i]) != std::bit_cast<std::uint64_t>(root.radians) ||
        status[i] != root.status) {
      if (++count <= 5) {
        differences << std::hexfloat << "\n  u[" << i << "] = " << u[i] << ": " << degrees[i]
                    << "° (" << degrees_alone[i] << "° alone), " << radians[i]
                    << " rad where the scalar solve gives " << root.degrees << "°, " << root.radians
                    << " rad";
      }
    }
  }
  if (count == 0) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << count << " of " << u.size() << " differ in "
         << SetName(precise::detail::InstructionSetInUse()) << differences.str();
}

}  // namespace precise_array_checks
