#include "involute.h"

#include <cmath>

#include "platform/math_functions.h"

namespace solver {

double Involute(double degrees) {
  const double x = degrees * kDegreeToRadian;
  return platform::Tan(x) - x;
}

Solution Solve(double u, SolverHost& host) {
  if (!InRange(u)) {
    host.RefuseOutOfRange(kRangeMessage);
    return {.degrees = 0, .steps = 0, .refused = true};
  }

  const double tolerance = StoppingTolerance(u);
  double alpha = kStartAngle;
  double d = Involute(alpha) - u;
  std::int16_t steps = 0;
  while (std::fabs(d) > tolerance) {
    host.PumpEvents();
    ++steps;
    const double q = platform::Cos(alpha * kDegreeToRadian);
    const double a = alpha * kPi / kHalfTurnDegrees;
    const double p = platform::Pow(q, 2);
    alpha = (a - d / (1 / p - 1)) * kHalfTurnDegrees / kPi;
    d = Involute(alpha) - u;
    if (steps > kStepLimit) {
      d = 0;
    }
  }
  return {.degrees = alpha, .steps = steps, .refused = false};
}

double InverseInvolute(double u, SolverHost& host) { return Solve(u, host).degrees; }

}  // namespace solver
