// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace cli {

// An angle in degrees as degrees, minutes and seconds, "24°16′56.911″" (U+00B0, U+2032,
// U+2033): minutes and seconds two digits each, the seconds rounded to three decimals (halves
// up) with the carry taken into minutes and degrees, so 60.000″ never appears. Empty for an
// infinity or NaN.
std::string DegreesMinutesSeconds(double degrees);

}  // namespace cli
