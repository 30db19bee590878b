// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "involute.h"

#include "numeric/math_functions.h"
#include "solve_with.h"

namespace solver {
namespace {

struct NumericMath {
  static double Tan(double x) { return numeric::Tan(x); }
  static double Cos(double x) { return numeric::Cos(x); }
  static double Pow(double base, double exponent) { return numeric::Pow(base, exponent); }
};

}  // namespace

double Involute(double degrees) {
  NumericMath math;
  return InvoluteWith(math, degrees);
}

Solution Solve(double u) {
  NumericMath math;
  NoEvents none;
  return SolveWith(math, u, none);
}

Solution Solve(double u, SolverHost& host) {
  NumericMath math;
  return SolveWith(math, u, host);
}

double InverseInvolute(double u, SolverHost& host) { return Solve(u, host).degrees; }

}  // namespace solver
