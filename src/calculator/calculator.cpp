// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "numeric/numeric_text.h"
#include "precise/precise_array.h"
#include "precise/precise_inverse.h"
#include "solver/involute.h"
#include "solver/newton.h"

namespace calculator {
namespace {

// The one place where the window's solver's refusal becomes an outcome.
Answer WindowAnswer(double u, BetweenSteps between_steps) {
  if (std::isnan(u)) {
    return {.outcome = Outcome::kNotNumeric, .method = Method::kWindow};
  }
  // A caller with nothing to run between steps pays for no call there.
  const solver::Solution solution =
      between_steps ? solver::Newton(u, between_steps) : solver::Newton(u);
  if (solution.refused) {
    return {.outcome = Outcome::kOutOfRange, .method = Method::kWindow};
  }
  return {.outcome = Outcome::kSolved, .method = Method::kWindow, .degrees = solution.degrees};
}

// The one place where the precise solver's status becomes an outcome.
Outcome OutcomeOf(precise::PreciseStatus status) {
  switch (status) {
    case precise::PreciseStatus::kSolved:
      return Outcome::kSolved;
    case precise::PreciseStatus::kNotANumber:
      return Outcome::kNotNumeric;
    case precise::PreciseStatus::kOutOfRange:
      break;
  }
  return Outcome::kOutOfRange;
}

Answer PreciseAnswer(double u) {
  const precise::PreciseRoot root = precise::PreciseInverseInvolute(u);
  const Outcome outcome = OutcomeOf(root.status);
  if (outcome != Outcome::kSolved) {
    return {.outcome = outcome, .method = Method::kPrecise};
  }
  return {.outcome = Outcome::kSolved,
          .method = Method::kPrecise,
          .degrees = root.degrees,
          .radians = root.radians};
}

}  // namespace

std::optional<double> NumberIn(std::string_view text) { return numeric::NumberIn(text); }

Answer AnswerFor(double u, Method method, BetweenSteps between_steps) {
  return method == Method::kWindow ? WindowAnswer(u, between_steps) : PreciseAnswer(u);
}

void PreciseAnswersFor(std::span<const double> u, std::span<double> degrees,
                       std::span<double> radians, std::span<Outcome> outcomes) {
  if (outcomes.empty()) {
    precise::PreciseInverseInvoluteArray(u, degrees, radians, {});
    return;
  }
  // The statuses through a small buffer, a chunk at a time, into outcomes.
  constexpr std::size_t kChunk = 512;
  std::array<precise::PreciseStatus, kChunk> status{};
  for (std::size_t begin = 0; begin < u.size(); begin += kChunk) {
    const std::size_t n = std::min(kChunk, u.size() - begin);
    precise::PreciseInverseInvoluteArray(u.subspan(begin, n), degrees.subspan(begin, n),
                                         radians.empty() ? radians : radians.subspan(begin, n),
                                         std::span(status).first(n));
    for (std::size_t i = 0; i < n; ++i) {
      outcomes[begin + i] = OutcomeOf(status[i]);
    }
  }
}

Answer AnswerForText(std::string_view text, Method method) {
  const std::optional<double> u = NumberIn(text);
  if (!u) {
    return {.outcome = Outcome::kNotNumeric, .method = method};
  }
  return AnswerFor(*u, method);
}

std::string_view WarningFor(const Answer& answer) {
  switch (answer.outcome) {
    case Outcome::kSolved:
      return {};
    case Outcome::kNotNumeric:
      return kNotNumericMessage;
    case Outcome::kOutOfRange:
      return answer.method == Method::kWindow ? kRangeMessage : kPreciseRangeMessage;
  }
  return {};
}

std::string TextOf(const Answer& answer) {
  if (answer.outcome != Outcome::kSolved) {
    return std::string(WarningFor(answer));
  }
  return answer.method == Method::kWindow ? ResultText(answer.degrees)
                                          : RoundTripText(answer.degrees);
}

std::string ResultText(double degrees) { return numeric::NumberToText(degrees); }

std::string RoundTripText(double value) { return numeric::NumberToRoundTripText(value); }

double Involute(double degrees) { return solver::Involute(degrees); }

InvoluteAnswer InvoluteForText(std::string_view text) {
  const std::optional<double> degrees = NumberIn(text);
  if (!degrees) {
    return {.outcome = Outcome::kNotNumeric};
  }
  if (!(*degrees >= kLowestAngle && *degrees < kAngleLimit)) {
    return {.outcome = Outcome::kOutOfRange};
  }
  return {.outcome = Outcome::kSolved, .u = Involute(*degrees)};
}

std::string TextOf(const InvoluteAnswer& answer) {
  switch (answer.outcome) {
    case Outcome::kSolved:
      return ResultText(answer.u);
    case Outcome::kNotNumeric:
      return std::string(kNotNumericMessage);
    case Outcome::kOutOfRange:
      return std::string(kAngleRangeMessage);
  }
  return {};
}

}  // namespace calculator
