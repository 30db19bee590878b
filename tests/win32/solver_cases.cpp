// The solver and the numeric conversions inside the Windows process: the same named cases as
// the Linux suites, to show that the Windows program gives the same numbers to the last digit.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "cases.h"
#include "platform/numeric_text.h"
#include "solver/involute.h"
#include "solver/solver_host.h"

namespace {

// Runs the solver and the number conversions over fixed tables and reports one named check per
// row. Solves and Refusals give every solver::Solve call a fresh CountingHost, whose counters
// therefore describe that call alone and can be compared with the returned Solution. Conversions
// needs no host and tests reading and writing separately. SolverCases runs the three groups in
// turn, and none depends on another's results.
class CountingHost final : public solver::SolverHost {
 public:
  void PumpEvents() override { ++pumps; }
  void RefuseOutOfRange(std::string_view message) override {
    ++refusals;
    last_message = std::string(message);
  }

  int pumps = 0;
  int refusals = 0;
  std::string last_message;
};

struct SolveCase {
  const char* name;
  double u;
  const char* shown;  // the Linux program's text for the angle, to the last digit
  int steps;
};

// Both ends of the accepted range are here, so the limits themselves must solve. The expected step
// count is exact: a change to the iteration that still reaches the same angle fails the check.
constexpr std::array kSolved = {
    SolveCase{"default 0.02734", 0.02734, "24.2824753288526", 26},
    SolveCase{"lowest 1e-8", 1e-8, "0.178031079374659", 38},
    SolveCase{"highest 572956.22", 572956.22, "89.9998999999993", 1001},
    SolveCase{"exponent 1E-2", 1e-2, "17.5767722241857", 27},
    SolveCase{"one", 1, "64.8741619370191", 23},
};

// The near misses pin the limits from outside: 572956.22 solves but 572956.23 must not. NaN has
// its own row because every ordered comparison with it is false, so a test for "too small or too
// large" alone would let it through.
constexpr std::array kRefused = {
    std::pair{"zero", 0.0},
    std::pair{"negative", -1.0},
    std::pair{"1E-12", 1e-12},
    std::pair{"just above 572956.22", 572956.23},
    std::pair{"just below 1e-8", 9.999999999999999e-9},
    std::pair{"infinity", std::numeric_limits<double>::infinity()},
    std::pair{"NaN", std::numeric_limits<double>::quiet_NaN()},
};

// Compared byte for byte, including the \r\n between the two sentences.
constexpr char kRangeMessage[] =
    "超出反渐开线函数计算范围!\r\n该函数值应介于0.00000001与572956.22之间!";

void Solves(TestReport& report) {
  for (const SolveCase& c : kSolved) {
    CountingHost host;
    const solver::Solution s = solver::Solve(c.u, host);
    const std::string shown = platform::NumberToText(s.degrees);
    // One pump per step is required, so host.pumps must equal s.steps; the default case expects 26
    // of each.
    report.Check(std::string("solver/") + c.name,
                 !s.refused && shown == c.shown && s.steps == c.steps && host.pumps == s.steps &&
                     host.refusals == 0,
                 shown + " after " + std::to_string(s.steps) + " steps, " +
                     std::to_string(host.pumps) + " pumps");
  }
  report.Check("solver/Involute of 0 is 0", solver::Involute(0) == 0.0);
}

void Refusals(TestReport& report) {
  for (const auto& [name, u] : kRefused) {
    CountingHost host;
    const solver::Solution s = solver::Solve(u, host);
    // A refusal must come before any work: no pump, no step, a zero angle and exactly one message.
    report.Check(std::string("solver/refuses ") + name,
                 s.refused && s.degrees == 0 && s.steps == 0 && host.pumps == 0 &&
                     host.refusals == 1 && host.last_message == kRangeMessage,
                 std::to_string(host.refusals) + " refusals, message " + host.last_message);
  }
}

struct ReadCase {
  const char* text;
  double value;
};

struct WriteCase {
  double value;
  const char* text;
};

// std::from_chars and std::to_chars of this libstdc++, through the program's conversions.
void Conversions(TestReport& report) {
  // Covers surrounding spaces, full-width characters and the limits of double: 1e400 reads as
  // infinity and 1e-400 as 0, yet both must still count as numeric text. Values are compared
  // exactly, without a tolerance.
  constexpr std::array kReads = {
      ReadCase{"0.02734", 0.02734},
      ReadCase{"1E-12", 1e-12},
      ReadCase{"572956.22", 572956.22},
      ReadCase{" -1.5e+3 ", -1500},
      ReadCase{"２．７３４ｅ－２", 0.02734},
      ReadCase{"4.9e-324", 4.9e-324},
      ReadCase{"1e400", std::numeric_limits<double>::infinity()},
      ReadCase{"-1e400", -std::numeric_limits<double>::infinity()},
      ReadCase{"1e-400", 0},
      ReadCase{"0.1000000000000000055511151231257827", 0.1},
  };
  for (const ReadCase& c : kReads) {
    const double value = platform::TextToNumber(c.text);
    report.Check(std::string("numeric/reads ") + c.text,
                 platform::IsNumericText(c.text) && value == c.value,
                 platform::NumberToText(value));
  }
  // Text keeps at most 15 significant digits, so 123456789012345678 becomes 1.23456789012346E+17.
  // Exponents carry a sign and at least two digits, as in 1E-05.
  constexpr std::array kWrites = {
      WriteCase{24.282475328852563, "24.2824753288526"},
      WriteCase{0.1, "0.1"},
      WriteCase{1e-5, "1E-05"},
      WriteCase{1.5e20, "1.5E+20"},
      WriteCase{123456789012345678.0, "1.23456789012346E+17"},
      WriteCase{0, "0"},
      WriteCase{-89.99989999999934, "-89.9998999999993"},
  };
  for (const WriteCase& c : kWrites) {
    const std::string text = platform::NumberToText(c.value);
    report.Check(std::string("numeric/writes ") + c.text, text == c.text, text);
  }
}

}  // namespace

void SolverCases(TestReport& report) {
  Solves(report);
  Refusals(report);
  Conversions(report);
}
