// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>
#include <cstdint>

#include "involute.h"

namespace solver {

// Involute and Solve with the tangent, cosine and power taken from `math`, any object with
// member functions Tan(x), Cos(x) and Pow(base, exponent), and the events from `host`, any object
// with PumpEvents() and RefuseOutOfRange(). The program's own solve takes the numeric library's
// functions (involute.cpp); the benchmark runs the same steps on the C library's.

// The host of a solve with no window: nothing to pump, and the refusal is in the Solution.
struct NoEvents {
  static void PumpEvents() {}
  static void RefuseOutOfRange() {}
};

template <typename Math>
double InvoluteWith(Math& math, double degrees) {
  const double x = degrees * kDegreeToRadian;
  return math.Tan(x) - x;
}

template <typename Math, typename Host>
Solution SolveWith(Math& math, double u, Host& host) {
  if (!InRange(u)) {
    host.RefuseOutOfRange();
    return {.degrees = 0, .steps = 0, .refused = true};
  }

  const double tolerance = StoppingTolerance(u);
  double alpha = kStartAngle;
  double d = InvoluteWith(math, alpha) - u;
  std::int16_t steps = 0;
  while (std::fabs(d) > tolerance) {
    host.PumpEvents();
    ++steps;
    const double q = math.Cos(alpha * kDegreeToRadian);
    const double a = alpha * kPi / kHalfTurnDegrees;
    const double p = math.Pow(q, 2);
    alpha = (a - d / (1 / p - 1)) * kHalfTurnDegrees / kPi;
    d = InvoluteWith(math, alpha) - u;
    if (steps > kStepLimit) {
      d = 0;
    }
  }
  return {.degrees = alpha, .steps = steps, .refused = false};
}

}  // namespace solver
