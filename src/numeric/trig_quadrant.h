// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The quadrant and sign rules, shared by the fast and the accurate evaluation. Both reduce |x|
// to |x| = k pi/2 + (negative ? -r : r) with 0 <= r <= pi/4 (give or take rounding), and then
// take f(x) from sin r and cos r:
//   cos(k pi/2 + y) is cos y, -sin y, -cos y, sin y for k = 0, 1, 2, 3 (mod 4);
//   tan(k pi/2 + y) is tan y for even k and -1/tan y for odd k;
// with y = -r, sin y and tan y change sign; and tan is odd, cos even, in x.
namespace numeric::trig_quadrant {

enum class Function { kTan, kCos };

// f(x) = (negate ? -1 : 1) times: for the cosine, sin r (sine_first) or cos r; for the
// tangent, sin r / cos r (sine_first) or cos r / sin r.
struct Folding {
  bool sine_first = false;
  bool negate = false;
};

constexpr Folding Fold(Function function, unsigned quadrant, bool negative, bool x_negative) {
  const bool odd = (quadrant & 1U) != 0;
  if (function == Function::kCos) {
    return {.sine_first = odd, .negate = odd ? (quadrant == 1) != negative : quadrant == 2};
  }
  return {.sine_first = !odd, .negate = x_negative != (odd != negative)};
}

}  // namespace numeric::trig_quadrant
