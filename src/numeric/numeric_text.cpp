// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "utf8.h"

namespace numeric {
namespace {

constexpr char32_t kFullWidthOffset = 0xFEE0;  // U+FF01..U+FF5E mirror ASCII 0x21..0x7E

// Folds the full-width forms an input method types onto ASCII; blanks become ' '.
char32_t Fold(char32_t cp) {
  if (cp == U'\t' || cp == U'\u3000') {
    return U' ';
  }
  if ((cp >= U'０' && cp <= U'９') || cp == U'．' || cp == U'－' || cp == U'＋' || cp == U'ｅ' ||
      cp == U'Ｅ') {
    return cp - kFullWidthOffset;
  }
  return cp;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A numeric text in plain ASCII, ready for from_chars: no blanks, no '+', one sign at most.
struct Normalized {
  std::string text;  // e.g. "-12.5e-3"
  bool negative = false;
  bool all_zero = true;            // every mantissa digit is 0
  long long decimal_exponent = 0;  // rough power of ten of the value, for out-of-range results
};

std::optional<Normalized> Normalize(std::string_view input) {
  std::string ascii;
  ascii.reserve(input.size());
  for (std::size_t pos = 0; pos < input.size();) {
    const char32_t cp = Fold(NextCodePoint(input, pos));
    if (cp >= 0x80) {
      return std::nullopt;
    }
    ascii.push_back(static_cast<char>(cp));
  }

  std::size_t begin = ascii.find_first_not_of(' ');
  if (begin == std::string::npos) {
    return std::nullopt;
  }
  const std::size_t end = ascii.find_last_not_of(' ') + 1;
  std::string_view s(ascii.data() + begin, end - begin);

  Normalized out;
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') {
    out.negative = s[i] == '-';
    ++i;
  }
  if (out.negative) {
    out.text.push_back('-');
  }

  int mantissa_digits = 0;
  long long integer_digits = 0;  // significant digits before the point
  long long leading_fraction_zeros = 0;
  bool seen_point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      ++mantissa_digits;
      if (c != '0') {
        out.all_zero = false;
      }
      if (!seen_point && !out.all_zero) {
        ++integer_digits;
      } else if (seen_point && out.all_zero) {
        ++leading_fraction_zeros;
      }
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    out.text.push_back(c);
  }
  if (mantissa_digits == 0) {
    return std::nullopt;
  }

  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out.text.push_back('e');
    ++i;
    bool negative_exponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      negative_exponent = s[i] == '-';
      out.text.push_back(s[i]);
      ++i;
    }
    const std::size_t digits_begin = i;
    constexpr long long kSaturated = 1'000'000'000;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      out.text.push_back(s[i]);
      if (exponent < kSaturated) {
        exponent = exponent * 10 + (s[i] - '0');
      }
    }
    if (i == digits_begin) {
      return std::nullopt;
    }
    if (negative_exponent) {
      exponent = -exponent;
    }
  }
  if (i != s.size()) {
    return std::nullopt;
  }
  out.decimal_exponent =
      exponent + (integer_digits > 0 ? integer_digits - 1 : -(leading_fraction_zeros + 1));
  return out;
}

}  // namespace

bool IsNumericText(std::string_view text) { return Normalize(text).has_value(); }

double TextToNumber(std::string_view text) {
  const auto normalized = Normalize(text);
  if (!normalized) {
    return 0;
  }
  const std::string& s = normalized->text;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone here; decide between overflow and underflow ourselves.
    const bool overflow = !normalized->all_zero && normalized->decimal_exponent > 0;
    value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    return normalized->negative ? -value : value;
  }
  return value;
}

std::string NumberToText(double value) {
  std::array<char, 64> buffer{};
  const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::general, 15);
  std::string out(buffer.data(), ec == std::errc{} ? ptr : buffer.data());
  for (char& c : out) {
    if (c == 'e') {
      c = 'E';
    }
  }
  return out;
}

}  // namespace numeric
