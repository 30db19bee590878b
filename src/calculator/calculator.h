// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The calculator's answer to what a user types into its input box, as the window gives it: the
// input check, the conversion, the solve and the result's text, with the warnings that refuse a
// value. The window runs the same rules one event at a time (FormInv), and every other front end
// (the command line, the C library and its clients) asks this core.
namespace calculator {

// The warning for a text that is not a number (the exclamation mark is ASCII).
inline constexpr std::string_view kNotNumericMessage = "请输入一个有效数值!";
// The warning for a number outside 0.00000001 ... 572956.22, two lines joined by CR LF.
inline constexpr std::string_view kRangeMessage =
    "超出反渐开线函数计算范围!\r\n该函数值应介于0.00000001与572956.22之间!";

enum class Outcome {
  kSolved,
  kNotNumeric,  // the input check refused the text
  kOutOfRange,  // a number the solver refused
};

struct Answer {
  Outcome outcome = Outcome::kNotNumeric;
  // α in degrees when solved; 0, the window's fallback result, when refused.
  double degrees = 0;
  // The result box's text when solved (up to 15 significant digits); the warning otherwise.
  std::string text;
};

// The input check: whether the text can be read as a number.
[[nodiscard]] bool IsNumber(std::string_view text);
// The text's value, for a text IsNumber accepts.
[[nodiscard]] double ValueOf(std::string_view text);
// Both at once: the number a text holds, read as the input box reads it; none for a text that
// is not a number.
[[nodiscard]] std::optional<double> NumberIn(std::string_view text);
// The result box's text for an angle in degrees.
[[nodiscard]] std::string ResultText(double degrees);
// The warning that tells a user why a value was refused; empty for kSolved.
[[nodiscard]] std::string_view WarningFor(Outcome outcome);

// The solve without its text, for callers that want only the number (the C library's): the
// outcome, and α in degrees when solved, 0 when refused.
struct Angle {
  Outcome outcome = Outcome::kNotNumeric;
  double degrees = 0;
};

// The answer to a number as the solver takes it: kSolved or kOutOfRange. NaN, which no text
// converts to, is kNotNumeric.
[[nodiscard]] Angle AngleFor(double u);
[[nodiscard]] Answer SolveValue(double u);
// The answer to a text typed into the input box.
[[nodiscard]] Answer SolveText(std::string_view text);

// The precise solve, beside the window's: for every u > 0, not only the window's range, the
// double nearest to the root α, in radians and in degrees, correctly rounded (its text has 17
// significant digits, so that it reads back as the very double). What it refuses, it refuses
// with this warning: zero and the negatives, and a text that is not a number as the window does.
inline constexpr std::string_view kPreciseRangeMessage =
    "超出反渐开线函数计算范围!\r\n该函数值应大于0!";

struct PreciseAnswer {
  Outcome outcome = Outcome::kNotNumeric;
  // α when solved; 0 when refused.
  double radians = 0;
  double degrees = 0;
  // The degrees with 17 significant digits when solved; the warning otherwise.
  std::string text;
};

// The result box's notation with 17 significant digits, which read back as the very double
// ("24.282475328852563", "1.0000000000000001E-05").
[[nodiscard]] std::string ExactText(double value);

// The precise solve without its text: the outcome, and α when solved, 0 when refused.
struct PreciseAngle {
  Outcome outcome = Outcome::kNotNumeric;
  double radians = 0;
  double degrees = 0;
};

[[nodiscard]] PreciseAngle PreciseAngleFor(double u);
[[nodiscard]] PreciseAnswer SolvePreciseValue(double u);
// A text is read as the input box reads it.
[[nodiscard]] PreciseAnswer SolvePreciseText(std::string_view text);

}  // namespace calculator
