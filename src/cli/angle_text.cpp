// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "angle_text.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace cli {
namespace {

constexpr std::int64_t kMilliPerSecond = 1000;
constexpr std::int64_t kMilliPerMinute = 60 * kMilliPerSecond;
constexpr std::int64_t kMilliPerDegree = 60 * kMilliPerMinute;

constexpr std::string_view kDegreeSign = "°";
constexpr std::string_view kPrime = "′";
constexpr std::string_view kDoublePrime = "″";

// The angle in thousandths of an arc second, rounded to nearest with halves away from zero. The
// product is rounded once; its exact error (an fma) decides the one case where that rounding
// lands on a half.
std::int64_t Milliseconds(double degrees) {
  constexpr auto kScale = static_cast<double>(kMilliPerDegree);
  const double product = degrees * kScale;
  const double error = std::fma(degrees, kScale, -product);
  const double whole = std::floor(product);
  const double fraction = product - whole;  // exact
  auto count = static_cast<std::int64_t>(whole);
  if (fraction > 0.5 || (fraction == 0.5 && error >= 0)) {
    ++count;
  }
  return count;
}

void AppendPadded(std::string& text, std::int64_t value, int digits) {
  std::string number = std::to_string(value);
  if (static_cast<int>(number.size()) < digits) {
    text.append(static_cast<std::size_t>(digits) - number.size(), '0');
  }
  text += number;
}

}  // namespace

std::string DegreesMinutesSeconds(double degrees) {
  if (!std::isfinite(degrees)) {
    return {};
  }
  const std::int64_t total = Milliseconds(std::fabs(degrees));
  std::string text = std::signbit(degrees) && total != 0 ? "-" : "";
  text += std::to_string(total / kMilliPerDegree);
  text += kDegreeSign;
  AppendPadded(text, total % kMilliPerDegree / kMilliPerMinute, 2);
  text += kPrime;
  AppendPadded(text, total % kMilliPerMinute / kMilliPerSecond, 2);
  text += '.';
  AppendPadded(text, total % kMilliPerSecond, 3);
  text += kDoublePrime;
  return text;
}

}  // namespace cli
