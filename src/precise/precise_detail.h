// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

#include "precise_fast.h"

// The two evaluations behind PreciseInverseInvolute, one by one, for the tests: how close the
// fast one came, whether its rounding test passed, and what the exact decision needed.
namespace precise::detail {

struct FastResult {
  fast::Region region = fast::Region::kFlat;
  // |radians.hi + radians.lo - alpha| <= bound alpha, and the same for degrees.
  fast::DoubleDouble radians;
  fast::DoubleDouble degrees;
  double radians_bound = 0;
  double degrees_bound = 0;
  // The rounding tests passed: hi is certainly the double nearest to the root.
  bool radians_rounds = false;
  bool degrees_rounds = false;
};

// For finite 0 < u < 2^53.
FastResult Fast(double u);

// The instruction sets PreciseInverseInvoluteArray can run on, narrowest first: one value at a
// time, two with SSE2, four with AVX2 and FMA.
enum class InstructionSet { kScalar, kSse2, kAvx2 };

// The widest set both this build and the CPU have: what the array solve uses unless told.
InstructionSet BestInstructionSet();

// Makes the array solve use `set` from now on, for the tests and the benchmark; false (and
// nothing changed) when the build or the CPU lacks it.
bool UseInstructionSet(InstructionSet set);

// The set the array solve uses now.
InstructionSet InstructionSetInUse();

// The vector path of `set` alone, for the tests: the degrees and radians of the values it
// solves, and handed_over[i] set (and nothing else written) for each value it leaves to the
// scalar path. Each span has u's size or more, but radians may be empty (degrees alone, whose
// lanes leave out the radians' rounding test). False, with nothing done, for kScalar or a set
// the build or the CPU lacks.
bool SolveLanesAlone(InstructionSet set, std::span<const double> u, std::span<double> degrees,
                     std::span<double> radians, std::span<std::uint8_t> handed_over);

}  // namespace precise::detail
