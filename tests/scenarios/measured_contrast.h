// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cmath>
#include <map>

// WCAG 2 relative luminance and contrast of drawn pixels, for the toolkits' colour tests. It is
// written here on its own, not taken from the program, so that it can catch the program's rule.
namespace scenario {

inline double Luminance(int red, int green, int blue) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

inline double Contrast(double luminance_a, double luminance_b) {
  return (std::max(luminance_a, luminance_b) + 0.05) / (std::min(luminance_a, luminance_b) + 0.05);
}

// What a label drew, read from the count of each pixel colour in it: the commonest colour is the
// background, and the text is the colour that stands out most from it.
template <typename Pixel>
struct Drawn {
  Pixel background{};
  Pixel text{};
  double contrast = 1;
};

// contrast(a, b) measures two pixels of the toolkit's own kind.
template <typename Pixel, typename Measure>
Drawn<Pixel> FromPixelCounts(const std::map<Pixel, int>& counts, Measure contrast) {
  Drawn<Pixel> drawn;
  drawn.background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  for (const auto& [pixel, count] : counts) {
    if (const double c = contrast(pixel, drawn.background); c > drawn.contrast) {
      drawn.contrast = c;
      drawn.text = pixel;
    }
  }
  return drawn;
}

}  // namespace scenario
