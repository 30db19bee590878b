// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The array solve's vector versions, each in the translation unit compiled for its instruction
// set; precise_array.cpp chooses among them. Each is lanes::Solve (precise_lanes.h).
#include <cstdint>
#include <span>

#include "precise_inverse.h"

namespace precise::lanes {

// Where the array solve writes: degrees, and radians and status unless empty, each of u's size;
// where handed_over is not empty (for the tests), the values left to the scalar path are only
// marked there.
struct Outputs {
  std::span<double> degrees;
  std::span<double> radians;
  std::span<PreciseStatus> status;
  std::span<std::uint8_t> handed_over;
};

void SolveSse2(std::span<const double> u, const Outputs& out);
void SolveAvx2(std::span<const double> u, const Outputs& out);

}  // namespace precise::lanes
