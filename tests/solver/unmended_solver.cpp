// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unmended_solver.h"

#include <quadmath.h>

#include <cmath>

namespace reference {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kDegreeFactor = 0.017453292519943278;
constexpr double kStart = 89.9999;
constexpr double kAbsoluteTolerance = 1e-9;
constexpr std::int16_t kLimit = 1000;

double Inv(double degrees) {
  const double x = degrees * kDegreeFactor;
  return RoundedTan(x) - x;
}

}  // namespace

// Computed in quad precision and rounded once to double, so the platform's double tan has no
// influence.
double RoundedTan(double x) { return static_cast<double>(tanq(x)); }
double RoundedCos(double x) { return static_cast<double>(cosq(x)); }

UnmendedSolve UnmendedInverseInvolute(double u) {
  double alpha = kStart;
  double d = Inv(alpha) - u;
  std::int16_t count = 0;
  while (std::fabs(d) > kAbsoluteTolerance) {
    ++count;
    const double q = RoundedCos(alpha * kDegreeFactor);
    const double a = alpha * kPi / 180;
    const double p = q * q;
    // Newton step in radians, where tan x - x has the derivative 1/cos² x - 1. The sweep compares
    // angles exactly, so the order of operations matters.
    alpha = (a - d / (1 / p - 1)) * 180 / kPi;
    d = Inv(alpha) - u;
    // Tested after the step, so step 1001 still runs; zeroing d then ends the loop with that
    // step's alpha.
    if (count > kLimit) {
      d = 0;
    }
  }
  return {.degrees = alpha, .steps = count};
}

}  // namespace reference
