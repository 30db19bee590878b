#pragma once

#include <cmath>
#include <vector>

#include "platform/math_functions.h"

namespace bench {

// Tangent, cosine and power for solver::SolveWith: the C library's, and the program's own with
// every argument recorded.

struct LibcMath {
  static double Tan(double x) { return std::tan(x); }
  static double Cos(double x) { return std::cos(x); }
  static double Pow(double base, double exponent) { return std::pow(base, exponent); }
};

struct RecordingMath {
  double Tan(double x) {
    tan_arguments.push_back(x);
    return platform::Tan(x);
  }
  double Cos(double x) {
    cos_arguments.push_back(x);
    return platform::Cos(x);
  }
  static double Pow(double base, double exponent) { return platform::Pow(base, exponent); }

  std::vector<double> tan_arguments;
  std::vector<double> cos_arguments;
};

}  // namespace bench
