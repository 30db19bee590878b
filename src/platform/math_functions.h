#pragma once

// Tangent, cosine and power as the program's arithmetic uses them. Plain standard C++, so the
// solver can use them without knowing anything of windows.
#include <cmath>

namespace platform {

inline double Tan(double x) { return std::tan(x); }
inline double Cos(double x) { return std::cos(x); }
inline double Pow(double base, double exponent) { return std::pow(base, exponent); }

}  // namespace platform
