// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quad_root.h"

#include <quadmath.h>

namespace reference {
namespace {

// The program's degree-to-radian factor: the double nearest to 3.14159265358979 / 180.
constexpr double kProgramDegreeFactor = 0.017453292519943278;
// 120 halvings of 90° reach below one quad ulp of the smallest accepted root (about 0.178°).
constexpr int kBisections = 120;

__float128 TrueDegreeFactor() { return acosq(-1) / 180; }

}  // namespace

__float128 QuadInverseInvolute(double u) {
  const __float128 factor = TrueDegreeFactor();
  const __float128 target = u;
  __float128 low = 0;
  __float128 high = 90;
  for (int i = 0; i < kBisections; ++i) {
    const __float128 middle = (low + high) / 2;
    const __float128 x = middle * factor;
    if (tanq(x) - x < target) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return (low + high) / 2;
}

__float128 ProgramAngleScale() { return TrueDegreeFactor() / kProgramDegreeFactor; }

}  // namespace reference
