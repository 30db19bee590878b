// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The C library through its header only, as a C program calls it: the window's answers to
// numbers and texts, the refused kinds, and buffers too small for the answer.
#include "inverse_involute.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::string_view kNotNumeric = "请输入一个有效数值!";
constexpr std::string_view kOutOfRange =
    "超出反渐开线函数计算范围!\r\n该函数值应介于0.00000001与572956.22之间!";

struct ValueCase {
  std::string_view name;
  double u;
  inverse_involute_status status;
  std::string_view shown;  // α to 15 significant digits, as the result box shows it
};

class Values : public testing::TestWithParam<ValueCase> {};

TEST_P(Values, SolveAsTheWindowDoes) {
  const ValueCase& c = GetParam();
  double alpha = -1;
  EXPECT_EQ(inverse_involute_solve(c.u, &alpha), c.status);
  if (c.status == INVERSE_INVOLUTE_SOLVED) {
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), "%.15g", alpha);
    EXPECT_EQ(std::string_view(digits.data()), c.shown);
  } else {
    EXPECT_EQ(alpha, 0) << "a refused value gives the window's fallback result";
    EXPECT_FALSE(std::signbit(alpha));
  }
  EXPECT_EQ(inverse_involute_solve(c.u, nullptr), c.status) << "the angle may be left out";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, Values,
    testing::Values(
        ValueCase{"default_input", 0.02734, INVERSE_INVOLUTE_SOLVED, "24.2824753288526"},
        ValueCase{"lowest", 1e-8, INVERSE_INVOLUTE_SOLVED, "0.178031079374659"},
        ValueCase{"one", 1, INVERSE_INVOLUTE_SOLVED, "64.8741619370191"},
        ValueCase{"five_thousand_step_limit", 5000, INVERSE_INVOLUTE_SOLVED, "89.9885444426615"},
        ValueCase{"highest", 572956.22, INVERSE_INVOLUTE_SOLVED, "89.9998999999993"},
        ValueCase{"below_the_lowest", std::nextafter(1e-8, 0.0), INVERSE_INVOLUTE_OUT_OF_RANGE, ""},
        ValueCase{"above_the_highest", std::nextafter(572956.22, kInfinity),
                  INVERSE_INVOLUTE_OUT_OF_RANGE, ""},
        ValueCase{"zero", 0, INVERSE_INVOLUTE_OUT_OF_RANGE, ""},
        ValueCase{"negative", -1, INVERSE_INVOLUTE_OUT_OF_RANGE, ""},
        ValueCase{"largest_double", std::numeric_limits<double>::max(),
                  INVERSE_INVOLUTE_OUT_OF_RANGE, ""},
        ValueCase{"infinity", kInfinity, INVERSE_INVOLUTE_OUT_OF_RANGE, ""},
        ValueCase{"negative_infinity", -kInfinity, INVERSE_INVOLUTE_OUT_OF_RANGE, ""},
        ValueCase{"nan", std::numeric_limits<double>::quiet_NaN(), INVERSE_INVOLUTE_NOT_A_NUMBER,
                  ""}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(Involute, IsTheWindowsInvolute) {
  EXPECT_EQ(inverse_involute_involute(0), 0);
  double alpha = 0;
  ASSERT_EQ(inverse_involute_solve(0.02734, &alpha), INVERSE_INVOLUTE_SOLVED);
  EXPECT_NEAR(inverse_involute_involute(alpha), 0.02734, 1e-9 * 0.02734);
  // The start angle's involute lies just above the highest accepted u.
  EXPECT_NEAR(inverse_involute_involute(89.9999), 572956.2238, 1e-3);
}

struct TextCase {
  std::string_view name;
  std::string_view text;
  inverse_involute_status status;
  std::string_view shown;
};

class Texts : public testing::TestWithParam<TextCase> {};

TEST_P(Texts, GetTheWindowsText) {
  const TextCase& c = GetParam();
  std::array<char, INVERSE_INVOLUTE_TEXT_SIZE> buffer{};
  std::size_t needed = 0;
  EXPECT_EQ(inverse_involute_solve_text(c.text.data(), c.text.size(), buffer.data(), buffer.size(),
                                        &needed),
            c.status);
  EXPECT_EQ(std::string_view(buffer.data()), c.shown);
  EXPECT_EQ(needed, c.shown.size() + 1);

  // The number the text stands for solves to the very angle whose digits the text gets.
  double value = -1;
  const inverse_involute_status read =
      inverse_involute_text_value(c.text.data(), c.text.size(), &value);
  if (c.status == INVERSE_INVOLUTE_NOT_A_NUMBER) {
    EXPECT_EQ(read, INVERSE_INVOLUTE_NOT_A_NUMBER);
    EXPECT_EQ(value, 0);
  } else {
    EXPECT_EQ(read, INVERSE_INVOLUTE_SOLVED);
    double alpha = 0;
    EXPECT_EQ(inverse_involute_solve(value, &alpha), c.status);
    if (c.status == INVERSE_INVOLUTE_SOLVED) {
      std::array<char, 32> digits{};
      std::snprintf(digits.data(), digits.size(), "%.15g", alpha);
      EXPECT_EQ(std::string_view(digits.data()), c.shown);
    }
  }
  EXPECT_EQ(inverse_involute_text_value(c.text.data(), c.text.size(), nullptr), read);
}

TEST(TextValue, IsTheNumberTheInputBoxReads) {
  double value = 0;
  EXPECT_EQ(inverse_involute_text_value("\u3000１Ｅ－２ ", std::strlen("\u3000１Ｅ－２ "), &value),
            INVERSE_INVOLUTE_SOLVED);
  EXPECT_EQ(value, 1e-2);
  EXPECT_EQ(inverse_involute_text_value("1e400", 5, &value), INVERSE_INVOLUTE_SOLVED);
  EXPECT_EQ(value, kInfinity) << "no range check: too large a number is an infinity";
  EXPECT_EQ(inverse_involute_text_value("-0.5", 4, &value), INVERSE_INVOLUTE_SOLVED);
  EXPECT_EQ(value, -0.5);
  EXPECT_EQ(inverse_involute_text_value(nullptr, 0, &value), INVERSE_INVOLUTE_NOT_A_NUMBER);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Texts,
    testing::Values(
        TextCase{"default_input", "0.02734", INVERSE_INVOLUTE_SOLVED, "24.2824753288526"},
        TextCase{"full_width_and_blanks", "\u3000０．０２７３４ ", INVERSE_INVOLUTE_SOLVED,
                 "24.2824753288526"},
        TextCase{"full_width_exponent", "１Ｅ－２", INVERSE_INVOLUTE_SOLVED, "17.5767722241857"},
        TextCase{"small_result", "1e-8", INVERSE_INVOLUTE_SOLVED, "0.178031079374659"},
        TextCase{"letters", "abc", INVERSE_INVOLUTE_NOT_A_NUMBER, kNotNumeric},
        TextCase{"empty", "", INVERSE_INVOLUTE_NOT_A_NUMBER, kNotNumeric},
        TextCase{"inner_nul", std::string_view("1\0", 2), INVERSE_INVOLUTE_NOT_A_NUMBER,
                 kNotNumeric},
        TextCase{"grouping", "1,000", INVERSE_INVOLUTE_NOT_A_NUMBER, kNotNumeric},
        TextCase{"zero", "0", INVERSE_INVOLUTE_OUT_OF_RANGE, kOutOfRange},
        TextCase{"too_large", "1e400", INVERSE_INVOLUTE_OUT_OF_RANGE, kOutOfRange}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(SolveText, ReadsOnlyTheGivenLength) {
  std::array<char, INVERSE_INVOLUTE_TEXT_SIZE> buffer{};
  const char* text = "0.02734 and more";
  EXPECT_EQ(inverse_involute_solve_text(text, 7, buffer.data(), buffer.size(), nullptr),
            INVERSE_INVOLUTE_SOLVED);
  EXPECT_STREQ(buffer.data(), "24.2824753288526");
  EXPECT_EQ(inverse_involute_solve_text(nullptr, 0, buffer.data(), buffer.size(), nullptr),
            INVERSE_INVOLUTE_NOT_A_NUMBER);
}

// A buffer one byte short, or none at all, gets nothing but an empty string; the guard bytes
// after it stay untouched, and the size needed is told.
TEST(SolveText, NeverWritesPastTheBuffer) {
  constexpr char kGuard = '\x5a';
  for (const std::string_view text : {std::string_view("0.02734"), std::string_view("0")}) {
    SCOPED_TRACE(text);
    std::size_t needed = 0;
    ASSERT_NE(inverse_involute_solve_text(text.data(), text.size(), nullptr, 0, &needed),
              INVERSE_INVOLUTE_SOLVED);
    ASSERT_GT(needed, 1u);
    for (std::size_t size = 0; size < needed; ++size) {
      std::string buffer(needed + 8, kGuard);
      std::size_t told = 0;
      EXPECT_EQ(inverse_involute_solve_text(text.data(), text.size(), buffer.data(), size, &told),
                INVERSE_INVOLUTE_BUFFER_TOO_SMALL)
          << "size " << size;
      EXPECT_EQ(told, needed);
      if (size > 0) {
        EXPECT_EQ(buffer[0], '\0');
      }
      for (std::size_t i = size == 0 ? 0 : 1; i < buffer.size(); ++i) {
        ASSERT_EQ(buffer[i], kGuard) << "size " << size << ", byte " << i;
      }
    }
    std::string exact(needed, kGuard);
    EXPECT_NE(inverse_involute_solve_text(text.data(), text.size(), exact.data(), needed, nullptr),
              INVERSE_INVOLUTE_BUFFER_TOO_SMALL);
    EXPECT_EQ(exact.back(), '\0');
  }
}

// The longest answer there is, the range warning, fits the size the header promises.
TEST(SolveText, EveryAnswerFitsTheHeadersSize) {
  EXPECT_LT(kOutOfRange.size() + 1, std::size_t{INVERSE_INVOLUTE_TEXT_SIZE});
  std::size_t needed = 0;
  EXPECT_EQ(inverse_involute_solve_text("0", 1, nullptr, 0, &needed),
            INVERSE_INVOLUTE_BUFFER_TOO_SMALL);
  EXPECT_EQ(needed, kOutOfRange.size() + 1);
}

}  // namespace
