// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The array solve's vector versions, each in the translation unit compiled for its instruction
// set; precise_array.cpp chooses among them. Each is lanes::Solve (precise_lanes.h), handed_over
// as there.
#include <cstdint>
#include <span>

#include "precise_inverse.h"

namespace precise::lanes {

void SolveSse2(std::span<const double> u, std::span<double> degrees, std::span<double> radians,
               std::span<PreciseStatus> status, std::span<std::uint8_t> handed_over);
void SolveAvx2(std::span<const double> u, std::span<double> degrees, std::span<double> radians,
               std::span<PreciseStatus> status, std::span<std::uint8_t> handed_over);

}  // namespace precise::lanes
