// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>

#include "precise_inverse.h"

namespace precise {

// PreciseInverseInvolute of each u[i], bit for bit: degrees[i], and radians[i] and status[i]
// where those spans are not empty. Each span given has u's size (shorter ones are not written
// past their end: only their first elements are solved). Several values at once with the
// machine's vector unit where it has one (precise_lanes.h), the same bits on every instruction
// set.
void PreciseInverseInvoluteArray(std::span<const double> u, std::span<double> degrees,
                                 std::span<double> radians, std::span<PreciseStatus> status);

}  // namespace precise
