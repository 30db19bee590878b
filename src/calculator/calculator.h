// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The calculator's answer to what a user types into its input box, as the window gives it: the
// input check, the conversion, the solve and the result's text, with the warnings that refuse a
// value. The window runs the same rules one event at a time (FormInv: the check when the input
// box loses the focus, the solve with its event pump when Calculate is clicked), and every other
// front end (the command line, the C library and its clients) asks this core too.
namespace calculator {

// The warning for a text that is not a number (the exclamation mark is ASCII).
inline constexpr std::string_view kNotNumericMessage = "请输入一个有效数值!";
// The warning for a number outside 0.00000001 ... 572956.22, two lines joined by CR LF.
inline constexpr std::string_view kRangeMessage =
    "超出反渐开线函数计算范围!\r\n该函数值应介于0.00000001与572956.22之间!";
// The precise solve's warning for zero and the negatives, the only numbers it refuses.
inline constexpr std::string_view kPreciseRangeMessage =
    "超出反渐开线函数计算范围!\r\n该函数值应大于0!";

// What became of a value, from the solvers to the C header, whose statuses are these numbers.
enum class Outcome : std::uint8_t {
  kSolved = 0,
  kNotNumeric = 1,  // a text the input check refuses, or a NaN
  kOutOfRange = 2,  // a number the solver refuses
};

// Which solve answers:
//   kWindow: the window's Newton from 89.9999° on 0.00000001 ... 572956.22, in degrees with the
//     program's pi; its text has up to 15 significant digits, as the result box shows it.
//   kPrecise: for every u > 0, the double nearest to the root α, in radians and in degrees,
//     correctly rounded; its text has 17 significant digits, so that it reads back as the very
//     double. It refuses zero and the negatives (with kPreciseRangeMessage), and a text that is
//     not a number as the window does.
enum class Method : std::uint8_t { kWindow, kPrecise };

struct Answer {
  Outcome outcome = Outcome::kNotNumeric;
  Method method = Method::kWindow;
  // α in degrees when solved; 0, the window's fallback result, when refused.
  double degrees = 0;
  // α in radians when the precise solve solved; 0 otherwise.
  double radians = 0;
};

// What a caller runs before every Newton step of the window's solve: the window pumps its
// events there, so that its handlers run, nested, during a long solve. It refers to a callable
// that outlives the call it is passed to; an empty one runs nothing.
class BetweenSteps {
 public:
  BetweenSteps() = default;
  // A copy of a BetweenSteps is a copy; anything else is the callable it refers to.
  template <typename Callable>
  explicit BetweenSteps(const Callable& callable)
      : callable_(std::addressof(callable)), call_(&Call<Callable>) {}

  void operator()() const { call_(callable_); }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  template <typename Callable>
  static void Call(const void* callable) {
    (*static_cast<const Callable*>(callable))();
  }

  const void* callable_ = nullptr;
  void (*call_)(const void*) = nullptr;
};

// The number a text holds, read as the input box reads it; none for a text that is not a number
// (the input check).
[[nodiscard]] std::optional<double> NumberIn(std::string_view text);

// The answer to a number as the solvers take it: kSolved or kOutOfRange; NaN, which no text
// reads as, is kNotNumeric.
[[nodiscard]] Answer AnswerFor(double u, Method method, BetweenSteps between_steps = {});
// The answer to a text typed into the input box.
[[nodiscard]] Answer AnswerForText(std::string_view text, Method method);

// The precise answers to many numbers at once, each as AnswerFor(u[i], Method::kPrecise) gives
// it, bit for bit: degrees[i], and radians[i] and outcomes[i] where those spans are not empty
// (degrees and radians 0 for a refused value). Each span given has u's size. Several values at
// a time on the CPU's vector unit (the precise array solve).
void PreciseAnswersFor(std::span<const double> u, std::span<double> degrees,
                       std::span<double> radians, std::span<Outcome> outcomes);

// What a front end shows for an answer: the result's text when solved (ResultText for the
// window's, RoundTripText for the precise degrees), the warning that refuses the value otherwise.
[[nodiscard]] std::string TextOf(const Answer& answer);
// The warning for a refused answer; empty for a solved one.
[[nodiscard]] std::string_view WarningFor(const Answer& answer);

// The result box's text for an angle in degrees: up to 15 significant digits.
[[nodiscard]] std::string ResultText(double degrees);
// The result box's notation with 17 significant digits, which read back as the very double
// ("24.282475328852563", "1.0000000000000001E-05").
[[nodiscard]] std::string RoundTripText(double value);

// The window's involute of an angle in degrees: tan x - x, x in radians with the program's pi.
// No range check: the result follows the tangent.
[[nodiscard]] double Involute(double degrees);

// The forward involute of a typed angle in degrees, as the command line's --involute gives it:
// the angles of gear work and of the window's solve lie in 0 <= alpha < 90; at 90 the tangent
// has no value, and past it the involute is no longer the inverse of the window's solve.
inline constexpr double kLowestAngle = 0;
inline constexpr double kAngleLimit = 90;  // excluded
// The warning for an angle outside 0 <= alpha < 90, two lines joined by CR LF.
inline constexpr std::string_view kAngleRangeMessage =
    "超出渐开线函数计算范围!\r\n该角度应不小于0且小于90!";

struct InvoluteAnswer {
  Outcome outcome = Outcome::kNotNumeric;
  double u = 0;  // Involute(alpha) when solved; 0 when refused
};

// The involute of a text read as the input box reads a number: kSolved with Involute(alpha) for
// 0 <= alpha < 90, kOutOfRange outside it (infinities too), kNotNumeric for a text that is no
// number.
[[nodiscard]] InvoluteAnswer InvoluteForText(std::string_view text);
// The result box's text of u (up to 15 significant digits), or the warning that refuses alpha.
[[nodiscard]] std::string TextOf(const InvoluteAnswer& answer);

}  // namespace calculator
