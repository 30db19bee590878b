// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The solve as first written, before small values got a relative stopping test: Newton from
// 89.9999° until |inv(alpha) - u| <= 1e-9 absolute or 1001 steps. Written out step by step on
// its own, apart from the solver's code, as the model that values from 1 upwards must match.
// Its tangent and cosine are quad-precision values rounded to double, which is what the
// program's correctly rounded functions give on every system; the C libraries' differ.
namespace reference {

struct UnmendedSolve {
  double degrees = 0;
  std::int16_t steps = 0;
};

// Only for accepted u; there is no range test.
UnmendedSolve UnmendedInverseInvolute(double u);

// tan and cos to the nearest double, through quad precision.
double RoundedTan(double x);
double RoundedCos(double x);

}  // namespace reference
