// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "involute.h"

#include "platform/math_functions.h"
#include "solve_with.h"

namespace solver {
namespace {

struct PlatformMath {
  static double Tan(double x) { return platform::Tan(x); }
  static double Cos(double x) { return platform::Cos(x); }
  static double Pow(double base, double exponent) { return platform::Pow(base, exponent); }
};

}  // namespace

double Involute(double degrees) {
  PlatformMath math;
  return InvoluteWith(math, degrees);
}

Solution Solve(double u, SolverHost& host) {
  PlatformMath math;
  return SolveWith(math, u, host);
}

double InverseInvolute(double u, SolverHost& host) { return Solve(u, host).degrees; }

}  // namespace solver
