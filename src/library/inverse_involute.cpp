// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The C library: each function hands its value to the calculator core and reports its answer.
#include "inverse_involute.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calculator/calculator.h"
#include "text/utf16_decoder.h"

namespace {

// The header's statuses are the core's outcomes, number for number.
static_assert(INVERSE_INVOLUTE_SOLVED == static_cast<int>(calculator::Outcome::kSolved));
static_assert(INVERSE_INVOLUTE_NOT_A_NUMBER == static_cast<int>(calculator::Outcome::kNotNumeric));
static_assert(INVERSE_INVOLUTE_OUT_OF_RANGE == static_cast<int>(calculator::Outcome::kOutOfRange));

// The header's warnings are the core's, byte for byte.
static_assert(std::string_view(INVERSE_INVOLUTE_NOT_A_NUMBER_WARNING) ==
              calculator::kNotNumericMessage);
static_assert(std::string_view(INVERSE_INVOLUTE_OUT_OF_RANGE_WARNING) == calculator::kRangeMessage);
static_assert(std::string_view(INVERSE_INVOLUTE_PRECISE_OUT_OF_RANGE_WARNING) ==
              calculator::kPreciseRangeMessage);

inverse_involute_status StatusOf(const calculator::Answer& answer) {
  return static_cast<inverse_involute_status>(answer.outcome);
}

// A caller's text: length bytes at text, or the empty text for NULL.
std::string_view InputOf(const char* text, std::size_t length) {
  // A null pointer gives the empty view whatever the length says, because a view of null with a
  // length above zero would be invalid.
  return text != nullptr ? std::string_view(text, length) : std::string_view();
}

// Where a caller wants a text written, and how much room there is.
struct Destination {
  // The buffer and needed may each be null; size counts bytes and includes room for the
  // terminating NUL.
  char* buffer;
  std::size_t size;
  std::size_t* needed;
};

// Writes an answer's text with its NUL, or nothing but an empty string where it does not fit.
inverse_involute_status Written(const std::string& text, inverse_involute_status status,
                                Destination to) {
  const std::size_t bytes = text.size() + 1;
  if (to.needed != nullptr) {
    *to.needed = bytes;
  }
  if (to.buffer == nullptr || to.size < bytes) {
    if (to.buffer != nullptr && to.size > 0) {
      *to.buffer = '\0';
    }
    return INVERSE_INVOLUTE_BUFFER_TOO_SMALL;
  }
  std::memcpy(to.buffer, text.c_str(), bytes);
  return status;
}

#if defined(_WIN32)
// A VBA String's UTF-16 as the UTF-8 the core reads; a lone surrogate becomes U+FFFD, which no
// number contains.
std::string Utf8Of(const uint16_t* text, int32_t length) {
  if (text == nullptr || length <= 0) {
    return {};
  }
  const std::span<const uint16_t> units(text, static_cast<std::size_t>(length));
  return text::Utf8OfUtf16(std::u16string(units.begin(), units.end()));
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
  const calculator::Answer answer = calculator::AnswerFor(u, calculator::Method::kWindow);
  if (alpha_degrees != nullptr) {
    *alpha_degrees = answer.degrees;
  }
  return StatusOf(answer);
}

double INVERSE_INVOLUTE_CALL inverse_involute_involute(double alpha_degrees) {
  return calculator::Involute(alpha_degrees);
}

inverse_involute_status INVERSE_INVOLUTE_CALL inverse_involute_solve_text(const char* text,
                                                                          size_t length,
                                                                          char* buffer, size_t size,
                                                                          size_t* needed) {
  const calculator::Answer answer =
      calculator::AnswerForText(InputOf(text, length), calculator::Method::kWindow);
  return Written(calculator::TextOf(answer), StatusOf(answer), {buffer, size, needed});
}

inverse_involute_status INVERSE_INVOLUTE_CALL inverse_involute_text_value(const char* text,
                                                                          size_t length,
                                                                          double* value) {
  // A refused text stores 0, which is also a valid reading of "0"; only the status tells the two
  // apart.
  const std::optional<double> number = calculator::NumberIn(InputOf(text, length));
  if (value != nullptr) {
    *value = number.value_or(0);
  }
  return number ? INVERSE_INVOLUTE_SOLVED : INVERSE_INVOLUTE_NOT_A_NUMBER;
}

inverse_involute_status INVERSE_INVOLUTE_CALL
inverse_involute_precise(double u, inverse_involute_root* root) {
  const calculator::Answer answer = calculator::AnswerFor(u, calculator::Method::kPrecise);
  if (root != nullptr) {
    *root = {.radians = answer.radians, .degrees = answer.degrees};
  }
  return StatusOf(answer);
}

size_t INVERSE_INVOLUTE_CALL inverse_involute_precise_array(const double* u, size_t n,
                                                            double* degrees,
                                                            inverse_involute_status* status,
                                                            double* radians) {
  if (u == nullptr || n == 0) {
    return 0;
  }
  const std::span<const double> values(u, n);
  // A chunk at a time, through buffers for what the caller does not want.
  constexpr std::size_t kChunk = 512;
  std::array<double, kChunk> unwanted_degrees{};
  std::array<calculator::Outcome, kChunk> outcomes{};
  std::size_t refused = 0;
  for (std::size_t begin = 0; begin < n; begin += kChunk) {
    const std::size_t count = std::min(kChunk, n - begin);
    const std::span<double> chunk_degrees = degrees != nullptr
                                                ? std::span(degrees, n).subspan(begin, count)
                                                : std::span(unwanted_degrees).first(count);
    const std::span<double> chunk_radians =
        radians != nullptr ? std::span(radians, n).subspan(begin, count) : std::span<double>();
    calculator::PreciseAnswersFor(values.subspan(begin, count), chunk_degrees, chunk_radians,
                                  std::span(outcomes).first(count));
    for (std::size_t i = 0; i < count; ++i) {
      const auto answer = static_cast<inverse_involute_status>(outcomes[i]);
      refused += answer != INVERSE_INVOLUTE_SOLVED ? 1 : 0;
      if (status != nullptr) {
        std::span(status, n)[begin + i] = answer;
      }
    }
  }
  return refused;
}

inverse_involute_status INVERSE_INVOLUTE_CALL inverse_involute_precise_text(
    const char* text, size_t length, char* buffer, size_t size, size_t* needed) {
  const calculator::Answer answer =
      calculator::AnswerForText(InputOf(text, length), calculator::Method::kPrecise);
  return Written(calculator::TextOf(answer), StatusOf(answer), {buffer, size, needed});
}

#if defined(_WIN32)
double INVERSE_INVOLUTE_CALL inverse_involute_vba_solve(double u, int32_t* status) {
  double alpha = 0;
  Report(status, inverse_involute_solve(u, &alpha));
  return alpha;
}

double INVERSE_INVOLUTE_CALL inverse_involute_vba_solve_text(const uint16_t* text, int32_t length,
                                                             int32_t* status) {
  const calculator::Answer answer =
      calculator::AnswerForText(Utf8Of(text, length), calculator::Method::kWindow);
  Report(status, StatusOf(answer));
  return answer.degrees;
}

double INVERSE_INVOLUTE_CALL inverse_involute_vba_text_value(const uint16_t* text, int32_t length,
                                                             int32_t* status) {
  // The string is named because its data and size are passed separately and must come from the
  // same object, alive during the call.
  const std::string utf8 = Utf8Of(text, length);
  double value = 0;
  Report(status, inverse_involute_text_value(utf8.data(), utf8.size(), &value));
  return value;
}
#endif

}  // extern "C"
