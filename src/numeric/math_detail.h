// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two evaluations behind Tan and Cos, one by one, for the tests: which one answers, how
// close the fast one came, and whether the accurate one could decide.
namespace numeric::math_detail {

// Below this magnitude tan x rounds to x and cos x to 1.
inline constexpr double kTiny = 0x1p-27;
// Up to this magnitude the fast evaluation is tried first; beyond it the accurate one answers.
inline constexpr double kFastRange = 1024;

struct FastResult {
  double hi = 0;
  double lo = 0;
  // |hi + lo - f(x)| <= bound |f(x)| by the error analysis in trig_fast.h.
  double bound = 0;
  // The rounding test passed: hi is certainly the double nearest to f(x).
  bool rounds = false;
};

// For |x| <= kFastRange; elsewhere, or where the reduction leaves too little, rounds is false.
FastResult FastTan(double x);
FastResult FastCos(double x);

struct AccurateResult {
  double value = 0;
  // Bits after the point with which the value was decided, or 0 where even the widest precision
  // could not decide (value is then that approximation rounded, within an ulp of the exact).
  int fraction_bits = 0;
};

// For finite |x| >= kTiny.
AccurateResult AccurateTan(double x);
AccurateResult AccurateCos(double x);

}  // namespace numeric::math_detail
