// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The written forms of numbers: which texts are numeric and their values, how numbers are
// written, and that none of it moves with the locale.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "global_locale_scope.h"
#include "numeric/numeric_text.h"

namespace {

using namespace std::string_view_literals;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
constexpr std::uint64_t kSeed = 20240613;

// Shows control characters and bytes outside ASCII as \xNN, so a failing text is readable.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(c);
    } else {
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02X", byte);
      out += hex.data();
    }
  }
  return '"' + out + '"';
}

// Equal as doubles, and with the same sign, so that -0 and 0 count as different.
void ExpectSameDouble(double actual, double expected) {
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << "value " << actual;
}

struct TextCase {
  std::string text;
  bool numeric;
  double value;  // what TextToNumber gives; 0 for a text that is not numeric
};

std::vector<TextCase> TextCases() {
  const std::string zeros(400, '0');
  return {
      // Plain decimals, with sign, one point and exponent.
      {"0.02734", true, 0.02734},
      {"0", true, 0},
      {"-0", true, -0.0},
      {"+1.5", true, 1.5},
      {"-0.02734", true, -0.02734},
      {"572956.22", true, 572956.22},
      {"007", true, 7},
      {"1.", true, 1},
      {".5", true, 0.5},
      {"-.5", true, -0.5},
      {"1e-2", true, 0.01},
      {"1E-12", true, 1e-12},
      {"2.5e+3", true, 2500},
      {"1.e5", true, 1e5},
      {".5E-3", true, 0.0005},
      // Surrounding blanks: space, tab, ideographic space.
      {" 0.02734 ", true, 0.02734},
      {"\t1\t", true, 1},
      {"\u30001\u3000", true, 1},
      {" \t\u3000-2 \u3000\t ", true, -2},
      // Full-width forms, alone and mixed with ASCII.
      {"０．０２７３４", true, 0.02734},
      {"－１Ｅ３", true, -1000},
      {"＋２ｅ－２", true, 0.02},
      {"1．5", true, 1.5},
      {"１.5e２", true, 150},
      {"\u3000１２\u3000", true, 12},
      // Beyond a double: infinities and zeros, with the sign kept.
      {"1e400", true, kInfinity},
      {"-1e400", true, -kInfinity},
      {"1e-400", true, 0},
      {"-1e-400", true, -0.0},
      {"1" + zeros, true, kInfinity},
      {"0." + zeros + "1", true, 0},
      {"1.7976931348623157e308", true, kMax},
      {"1.7976931348623159e308", true, kInfinity},  // past the halfway point to 2^1024
      {"4.9406564584124654e-324", true, kSmallest},
      {"500e-326", true, kSmallest},
      {"2e-324", true, 0},  // below half the smallest subnormal
      {"123e-326", true, 0},
      // Overflow or underflow decided on the digits' position, not on the exponent alone.
      {"10000000e301", true, 1e308},
      {"100000000e301", true, kInfinity},
      {"0.001e311", true, 1e308},
      {"0.01e311", true, kInfinity},
      {"000000123e306", true, 1.23e308},
      {"0.0000001e-318", true, 0},
      {"0." + zeros + "1e401", true, 1},
      {"1" + zeros + "e-400", true, 1},
      {"1" + zeros + "e-1", true, kInfinity},
      {"0." + zeros + "1e1", true, 0},
      // Exponents with many digits.
      {"1e0000000000000000000000005", true, 1e5},
      {"1e99999999999999999999", true, kInfinity},
      {"-1e99999999999999999999", true, -kInfinity},
      {"1e-99999999999999999999", true, 0},
      {"-1e-99999999999999999999", true, -0.0},
      {"1e18446744073709551617", true, kInfinity},  // 2^64 + 1, wrapping would give 1e1
      {"1e4294967297", true, kInfinity},            // 2^32 + 1
      {"0e99999999999999999999", true, 0},
      {"-0e99999999999999999999", true, -0.0},
      {"1" + zeros + "e-99999999999999999999", true, 0},
      {"0." + zeros + "1e99999999999999999999", true, kInfinity},
      // Empty, blanks only, and broken numbers.
      {"", false, 0},
      {" ", false, 0},
      {"\t", false, 0},
      {"\u3000", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"1.2.3", false, 0},
      {"0.02.734", false, 0},
      {"..5", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"e5", false, 0},
      {".e5", false, 0},
      {"1e5.5", false, 0},
      {"1e1e1", false, 0},
      {"+-1", false, 0},
      {"--1", false, 0},
      {"1-", false, 0},
      {"12abc", false, 0},
      {"abc", false, 0},
      {"1d5", false, 0},
      // Hexadecimal, infinity and not-a-number spellings.
      {"0x1A", false, 0},
      {"0X1p3", false, 0},
      {"inf", false, 0},
      {"-inf", false, 0},
      {"Infinity", false, 0},
      {"nan", false, 0},
      {"NaN", false, 0},
      // Grouping and other locales' separators, currency and percent.
      {"1,000", false, 0},
      {"1,5", false, 0},
      {"1'000", false, 0},
      {"１，５", false, 0},  // full-width comma
      {"1。5", false, 0},    // ideographic full stop
      {"$1", false, 0},
      {"1%", false, 0},
      // Blanks inside the number, and characters that are not our blanks.
      {"1 000", false, 0},
      {"1\u30000", false, 0},
      {"- 1", false, 0},
      {"1 e5", false, 0},
      {"1\n", false, 0},
      {"\r\n1", false, 0},
      {"\u00A01", false, 0},  // no-break space
      {std::string("1\0"sv), false, 0},
      {"٣", false, 0},  // an Arabic-Indic digit
      // Invalid UTF-8: a stray byte, a continuation byte alone, an overlong '1', a cut
      // sequence, a surrogate, beyond U+10FFFF, a five-byte lead.
      {"\xFF", false, 0},
      {"1\x80", false, 0},
      {"\xC0\xB1", false, 0},
      {"\xE3\x80", false, 0},
      {"\xE3\x80\x31", false, 0},  // cut before a '1'
      {"\xED\xA0\x80", false, 0},
      {"\xF4\x90\x80\x80", false, 0},
      {"\xF8\x88\x80\x80\x80", false, 0},
  };
}

void CheckTextCases() {
  for (const TextCase& row : TextCases()) {
    SCOPED_TRACE(Escaped(row.text));
    EXPECT_EQ(numeric::IsNumericText(row.text), row.numeric);
    ExpectSameDouble(numeric::TextToNumber(row.text), row.value);
  }
}

struct WrittenNumber {
  double value;
  std::string_view text;
};

constexpr std::array kWrittenNumbers = {
    WrittenNumber{24.282475328852563, "24.2824753288526"},
    WrittenNumber{-24.282475328852563, "-24.2824753288526"},
    WrittenNumber{0, "0"},
    WrittenNumber{1e-5, "1E-05"},
    WrittenNumber{0.0001, "0.0001"},
    WrittenNumber{1e15, "1E+15"},
    WrittenNumber{1e14, "100000000000000"},
    WrittenNumber{123456789012345, "123456789012345"},
    WrittenNumber{1234567890123456, "1.23456789012346E+15"},
    WrittenNumber{999999999999999.9, "1E+15"},
    WrittenNumber{0.1 + 0.2, "0.3"},
    WrittenNumber{-2.5, "-2.5"},
    WrittenNumber{1234.5, "1234.5"},
    WrittenNumber{1.5e20, "1.5E+20"},
    WrittenNumber{1e-300, "1E-300"},
    WrittenNumber{89.999899999999343, "89.9998999999993"},
    WrittenNumber{kSmallest, "4.94065645841247E-324"},
    WrittenNumber{kMax, "1.79769313486232E+308"},
};

void CheckWrittenNumbers() {
  for (const WrittenNumber& row : kWrittenNumbers) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(numeric::NumberToText(row.value), row.text);
  }
}

struct RoundTrip {
  double value;
  double expected;  // the value rounded to 15 significant digits
};

// The double nearest to value rounded to 15 significant digits, by the C library in the "C"
// locale.
double RoundedTo15Digits(double value) {
  std::array<char, 48> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.14e", value);
  return std::strtod(buffer.data(), nullptr);
}

// Random finite bit patterns reach subnormals and huge magnitudes; log-uniform values cover the
// magnitudes people type. Built while the "C" locale is in force.
std::vector<RoundTrip> RoundTripSamples() {
  constexpr int kBitPatterns = 2000;
  constexpr int kLogUniform = 2000;
  std::mt19937_64 engine(kSeed);
  std::vector<double> values = {0.02734, 0.1 + 0.2, kSmallest, kMax, 1e15, 1e-5};
  while (values.size() < kBitPatterns) {
    const double value = std::bit_cast<double>(engine());
    if (std::isfinite(value)) {
      values.push_back(value);
    }
  }
  for (int i = 0; i < kLogUniform; ++i) {
    const double unit = static_cast<double>(engine() >> 11) * 0x1p-53;
    const double magnitude = std::pow(10.0, -10 + 20 * unit);
    values.push_back((engine() & 1) != 0 ? -magnitude : magnitude);
  }
  std::vector<RoundTrip> samples;
  for (const double value : values) {
    samples.push_back({value, RoundedTo15Digits(value)});
  }
  return samples;
}

int SignificantDigits(std::string_view text) {
  const std::string_view mantissa = text.substr(0, text.find('E'));
  int digits = 0;
  bool leading = true;
  for (const char c : mantissa) {
    if (c >= '1' && c <= '9') {
      leading = false;
    }
    if (c >= '0' && c <= '9' && !leading) {
      ++digits;
    }
  }
  return digits;
}

void CheckRoundTrips(const std::vector<RoundTrip>& samples) {
  for (const RoundTrip& sample : samples) {
    const std::string text = numeric::NumberToText(sample.value);
    SCOPED_TRACE(testing::Message() << std::hexfloat << sample.value << " written " << text);
    EXPECT_LE(SignificantDigits(text), 15);
    EXPECT_TRUE(numeric::IsNumericText(text));
    const double back = numeric::TextToNumber(text);
    ExpectSameDouble(back, sample.expected);
    if (std::isfinite(back)) {
      EXPECT_EQ(numeric::NumberToText(back), text) << "writing the value read back changes it";
    }
  }
}

TEST(NumericText, TextsAndTheirValues) { CheckTextCases(); }

TEST(NumericText, WrittenNumbers) { CheckWrittenNumbers(); }

TEST(NumericText, WrittenNumbersReadBackRoundedTo15Digits) { CheckRoundTrips(RoundTripSamples()); }

// Random texts from the characters that matter, judged by a grammar written out as a regular
// expression and valued by strtod: IsNumericText and TextToNumber must agree with both, so a
// text is numeric exactly when it has a value, and a refused text gives 0, never a part read.
TEST(NumericText, TestAndConversionAgreeOnRandomTexts) {
  struct Piece {
    std::string_view text;
    std::optional<char> ascii;  // its folded form, none for a character that is never numeric
  };
  constexpr std::array kDigits = {"0"sv, "1"sv, "2"sv, "3"sv, "4"sv,
                                  "5"sv, "6"sv, "7"sv, "8"sv, "9"sv};
  const std::array<Piece, 22> others = {{
      {".", '.'},
      {"e", 'e'},
      {"E", 'E'},
      {"+", '+'},
      {"-", '-'},
      {" ", ' '},
      {"\t", '\t'},
      {"\u3000", ' '},
      {"０", '0'},
      {"７", '7'},
      {"．", '.'},
      {"－", '-'},
      {"＋", '+'},
      {"ｅ", 'e'},
      {"Ｅ", 'E'},
      {",", ','},
      {"x", 'x'},
      {"n", 'n'},
      {"\n", '\n'},
      {"，", std::nullopt},
      {"\xFF", std::nullopt},
      {"\xE3\x80", std::nullopt},
  }};
  const std::regex grammar(R"([ \t]*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?[ \t]*)");
  constexpr int kTexts = 5000;
  constexpr unsigned kLongest = 10;

  std::mt19937_64 engine(kSeed);
  int numeric = 0;
  for (int i = 0; i < kTexts; ++i) {
    std::string text;
    std::string folded;
    bool foldable = true;
    const auto length = static_cast<unsigned>(engine() % (kLongest + 1));
    for (unsigned k = 0; k < length; ++k) {
      if (engine() % 2 == 0) {
        const std::string_view digit = kDigits[engine() % kDigits.size()];
        text += digit;
        folded += digit;
        continue;
      }
      const Piece& piece = others[engine() % others.size()];
      text += piece.text;
      if (piece.ascii) {
        folded.push_back(*piece.ascii);
      } else {
        foldable = false;
      }
    }
    SCOPED_TRACE(Escaped(text));
    const bool expected_numeric = foldable && std::regex_match(folded, grammar);
    ASSERT_EQ(numeric::IsNumericText(text), expected_numeric);
    if (expected_numeric) {
      ++numeric;
      ExpectSameDouble(numeric::TextToNumber(text), std::strtod(folded.c_str(), nullptr));
    } else {
      ExpectSameDouble(numeric::TextToNumber(text), 0);
    }
  }
  // Guards the generator, not the code: both kinds of text must occur often.
  EXPECT_GT(numeric, kTexts / 10);
  EXPECT_LT(numeric, kTexts * 9 / 10);
}

// A locale with a decimal comma (and "." for grouping) must change neither the forms accepted
// nor the values nor how numbers are written. The desktop's own locale ("") comes first: under
// Wine, ctest starts the program in a de_DE locale, from which Wine makes the user's locale, and
// the C runtime takes that. On Linux ctest points LOCPATH at a de_DE locale compiled for the
// tests; where none can be had the test is skipped.
TEST(NumericText, CommaDecimalLocaleChangesNothing) {
  const std::vector<RoundTrip> samples = RoundTripSamples();
  constexpr std::array kCommaLocales = {""sv,
                                        "de_DE.UTF-8"sv,
                                        "de_DE.utf8"sv,
                                        "fr_FR.UTF-8"sv,
                                        "fr_FR.utf8"sv,
                                        "ru_RU.UTF-8"sv,
                                        "es_ES.UTF-8"sv,
                                        "it_IT.UTF-8"sv,
                                        "nl_NL.UTF-8"sv,
                                        "pt_BR.UTF-8"sv};
  std::optional<GlobalLocaleScope> scope;
  for (const std::string_view name : kCommaLocales) {
    scope.emplace(name);
    if (scope->active() && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
      break;
    }
    scope.reset();
  }
  if (!scope) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  ASSERT_EQ(std::strtod("0,5", nullptr), 0.5) << "the C library does not read a decimal comma";
  RecordProperty("locale", std::setlocale(LC_ALL, nullptr));

  CheckTextCases();
  CheckWrittenNumbers();
  CheckRoundTrips(samples);
}

}  // namespace
