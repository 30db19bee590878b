// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "platform/platform.h"

namespace platform {

// Contrast as accessibility guidelines measure it (WCAG 2): relative luminance from the sRGB
// channels, and (lighter + 0.05) / (darker + 0.05), from 1 to 21.
[[nodiscard]] double RelativeLuminance(Colour colour);
[[nodiscard]] double ContrastRatio(Colour first, Colour second);

// Large text (the title) is readable from 3:1; a colour that has to be changed gets 4.5:1.
inline constexpr double kLargeTextContrast = 3.0;
inline constexpr double kChangedColourContrast = 4.5;

// What the desktop says about the window's colours.
struct Scheme {
  Colour background;
  // Set in a high-contrast mode: the system's text colour, which every text then takes.
  std::optional<Colour> forced_text;
};

// The colour a label of the given colour is drawn in on that scheme: its own wherever it
// reaches kLargeTextContrast, so that the usual look stays exactly as designed; else the nearest
// lighter colour of the same hue (mixed with white) that reaches kChangedColourContrast, or, on
// a background too light for any, the nearest darker one; in a high-contrast mode the forced
// text colour.
[[nodiscard]] Colour ReadableColour(Colour wanted, const Scheme& scheme);

}  // namespace platform
