#pragma once

// Tangent, cosine and power as the program's arithmetic uses them. Plain standard C++, so the
// solver can use them without knowing anything of windows.
//
// Tan and Cos are correctly rounded for |x| <= kExactRange, using only IEEE double additions,
// multiplications and divisions, so every platform gives the same digits; the C libraries'
// versions differ in the last bit from one system to another. Beyond that range (never reached
// by the program) they fall back to the C library.
namespace platform {

inline constexpr double kExactRange = 1024;

double Tan(double x);
double Cos(double x);
// base raised to exponent; the square, the only power the program takes, is one rounding.
double Pow(double base, double exponent);

}  // namespace platform
