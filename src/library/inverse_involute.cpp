// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The C library: each function hands its value to the calculator core and reports its answer.
#include "inverse_involute.h"

#include <cstring>
#include <string_view>

#include "calculator/calculator.h"
#include "solver/involute.h"

namespace {

inverse_involute_status StatusOf(calculator::Outcome outcome) {
  switch (outcome) {
    case calculator::Outcome::kSolved:
      return INVERSE_INVOLUTE_SOLVED;
    case calculator::Outcome::kNotNumeric:
      return INVERSE_INVOLUTE_NOT_A_NUMBER;
    case calculator::Outcome::kOutOfRange:
      return INVERSE_INVOLUTE_OUT_OF_RANGE;
  }
  return INVERSE_INVOLUTE_NOT_A_NUMBER;
}

}  // namespace

extern "C" {

inverse_involute_status INVERSE_INVOLUTE_CALL inverse_involute_solve(double u,
                                                                     double* alpha_degrees) {
  const calculator::Answer answer = calculator::SolveValue(u);
  if (alpha_degrees != nullptr) {
    *alpha_degrees = answer.degrees;
  }
  return StatusOf(answer.outcome);
}

double INVERSE_INVOLUTE_CALL inverse_involute_involute(double alpha_degrees) {
  return solver::Involute(alpha_degrees);
}

inverse_involute_status INVERSE_INVOLUTE_CALL inverse_involute_solve_text(const char* text,
                                                                          size_t length,
                                                                          char* buffer, size_t size,
                                                                          size_t* needed) {
  const std::string_view input =
      text != nullptr ? std::string_view(text, length) : std::string_view();
  const calculator::Answer answer = calculator::SolveText(input);
  const std::size_t bytes = answer.text.size() + 1;
  if (needed != nullptr) {
    *needed = bytes;
  }
  if (buffer == nullptr || size < bytes) {
    if (buffer != nullptr && size > 0) {
      *buffer = '\0';
    }
    return INVERSE_INVOLUTE_BUFFER_TOO_SMALL;
  }
  std::memcpy(buffer, answer.text.c_str(), bytes);
  return StatusOf(answer.outcome);
}

inverse_involute_status INVERSE_INVOLUTE_CALL inverse_involute_text_value(const char* text,
                                                                          size_t length,
                                                                          double* value) {
  const std::string_view input =
      text != nullptr ? std::string_view(text, length) : std::string_view();
  const bool number = calculator::IsNumber(input);
  if (value != nullptr) {
    *value = number ? calculator::ValueOf(input) : 0;
  }
  return number ? INVERSE_INVOLUTE_SOLVED : INVERSE_INVOLUTE_NOT_A_NUMBER;
}

}  // extern "C"
