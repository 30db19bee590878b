#pragma once

#include <cstdint>

// The solve as first written, before small values got a relative stopping test: Newton from
// 89.9999° until |inv(alpha) - u| <= 1e-9 absolute or 1001 steps. Written out step by step on
// its own, apart from the solver's code, as the model that values from 1 upwards must match.
namespace reference {

struct UnmendedSolve {
  double degrees = 0;
  std::int16_t steps = 0;
};

// Only for accepted u; there is no range test.
UnmendedSolve UnmendedInverseInvolute(double u);

}  // namespace reference
