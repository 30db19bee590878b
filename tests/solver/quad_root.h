// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Independent references for judging the solver, computed in quad precision (113-bit
// significand) so that their own error is far below anything a double solve can show.
namespace reference {

// The angle in degrees, with the true pi, whose involute tan x - x is u: bisection over (0°, 90°).
__float128 QuadInverseInvolute(double u);

// The solver turns degrees into radians with a factor a little below pi/180, so its exact root
// lies this many times above the true angle (about 1 + 1e-15).
__float128 ProgramAngleScale();

}  // namespace reference
