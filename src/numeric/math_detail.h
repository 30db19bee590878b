// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "trig_quadrant.h"

// The two evaluations behind Tan and Cos, one by one, for the tests: which one answers, how
// close the fast one came, and at which precision the accurate one decided.
namespace numeric::math_detail {

using trig_quadrant::Function;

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
  // Bits after the point with which the value was decided: 256, or 512 where 256 could not
  // tell. 512 always decide (see trig_accurate.cpp).
  int fraction_bits = 0;
};

// For finite |x| >= kTiny.
AccurateResult Accurate(Function function, double x);
inline AccurateResult AccurateTan(double x) { return Accurate(Function::kTan, x); }
inline AccurateResult AccurateCos(double x) { return Accurate(Function::kCos, x); }

}  // namespace numeric::math_detail
