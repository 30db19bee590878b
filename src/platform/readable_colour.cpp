// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readable_colour.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kChannelMax = 255.0;
// The sRGB transfer function's linear segment and its power law.
constexpr double kLinearLimit = 0.04045;
constexpr double kLinearSlope = 12.92;
constexpr double kOffset = 0.055;
constexpr double kGamma = 2.4;
constexpr double kRedWeight = 0.2126;
constexpr double kGreenWeight = 0.7152;
constexpr double kBlueWeight = 0.0722;
constexpr double kFlare = 0.05;
constexpr int kSteps = 255;

double Linear(std::uint8_t channel) {
  const double c = channel / kChannelMax;
  return c <= kLinearLimit ? c / kLinearSlope : std::pow((c + kOffset) / (1 + kOffset), kGamma);
}

// t of 0 is the colour itself, kSteps white (lighter) or black (darker), in sRGB steps.
std::uint8_t Towards(std::uint8_t channel, int target, int t) {
  return static_cast<std::uint8_t>(channel + std::lround((target - channel) * t / double{kSteps}));
}

Colour Mixed(Colour colour, int target, int t) {
  return {Towards(colour.red, target, t), Towards(colour.green, target, t),
          Towards(colour.blue, target, t)};
}

// The first mix of wanted towards target that reaches kChangedColourContrast on the scheme's
// background; the scheme, not a second colour, so that the two colours cannot trade places.
std::optional<Colour> FirstReaching(Colour wanted, const Scheme& scheme, int target) {
  for (int t = 0; t <= kSteps; ++t) {
    const Colour candidate = Mixed(wanted, target, t);
    if (ContrastRatio(candidate, scheme.background) >= kChangedColourContrast) {
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

double RelativeLuminance(Colour colour) {
  return kRedWeight * Linear(colour.red) + kGreenWeight * Linear(colour.green) +
         kBlueWeight * Linear(colour.blue);
}

double ContrastRatio(Colour first, Colour second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + kFlare) / (std::min(a, b) + kFlare);
}

Colour ReadableColour(Colour wanted, const Scheme& scheme) {
  if (scheme.forced_text) {
    return *scheme.forced_text;
  }
  if (ContrastRatio(wanted, scheme.background) >= kLargeTextContrast) {
    return wanted;
  }
  constexpr int kWhite = 255;
  constexpr int kBlack = 0;
  if (const auto lighter = FirstReaching(wanted, scheme, kWhite)) {
    return *lighter;
  }
  if (const auto darker = FirstReaching(wanted, scheme, kBlack)) {
    return *darker;
  }
  // A mid grey that neither reaches: whichever end stands out more.
  const Colour white{kWhite, kWhite, kWhite};
  const Colour black{kBlack, kBlack, kBlack};
  return ContrastRatio(white, scheme.background) >= ContrastRatio(black, scheme.background) ? white
                                                                                            : black;
}

}  // namespace platform
