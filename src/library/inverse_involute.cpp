// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The C library: each function hands its value to the calculator core and reports its answer.
#include "inverse_involute.h"

#include <cstring>
#include <string>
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

#if defined(_WIN32)
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A VBA String's UTF-16 as the UTF-8 the core reads; a lone surrogate becomes U+FFFD, which no
// number contains.
std::string Utf8Of(const uint16_t* text, int32_t length) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::string out;
  if (text == nullptr || length <= 0) {
    return out;
  }
  const auto count = static_cast<std::size_t>(length);
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00U));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

void Report(int32_t* status, inverse_involute_status value) {
  if (status != nullptr) {
    *status = value;
  }
}
#endif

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

#if defined(_WIN32)
double INVERSE_INVOLUTE_CALL inverse_involute_vba_solve(double u, int32_t* status) {
  double alpha = 0;
  Report(status, inverse_involute_solve(u, &alpha));
  return alpha;
}

double INVERSE_INVOLUTE_CALL inverse_involute_vba_solve_text(const uint16_t* text, int32_t length,
                                                             int32_t* status) {
  const calculator::Answer answer = calculator::SolveText(Utf8Of(text, length));
  Report(status, StatusOf(answer.outcome));
  return answer.degrees;
}

double INVERSE_INVOLUTE_CALL inverse_involute_vba_text_value(const uint16_t* text, int32_t length,
                                                             int32_t* status) {
  const std::string utf8 = Utf8Of(text, length);
  double value = 0;
  Report(status, inverse_involute_text_value(utf8.data(), utf8.size(), &value));
  return value;
}
#endif

}  // extern "C"
