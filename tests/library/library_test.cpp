// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The C library through its header only, as a C program calls it: the window's answers to
// numbers and texts, the refused kinds, and buffers too small for the answer.
#include "inverse_involute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Holds the C interface to fixed tables of answers and to itself. Number cases go through the
// numeric solve, text cases through the text solve, and the text cases are then rebuilt from the
// number reading plus the numeric solve, so the two routes cannot drift apart. The window-style
// calls are compared by their 15 printed digits, while the precise calls must return the exact
// doubles. The tests share constants only, so they can run in any order.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::string_view kNotNumeric = "请输入一个有效数值!";
// Compared byte for byte, so the CR LF between the two sentences belongs to the answer. Its length
// in UTF-8 bytes also feeds the size checks at the end.
constexpr std::string_view kOutOfRange =
    "超出反渐开线函数计算范围!\r\n该函数值应介于0.00000001与572956.22之间!";

struct ValueCase {
  std::string_view name;
  double u;
  inverse_involute_status status;
  // Left empty for refused cases, where it is not compared.
  std::string_view shown;  // α to 15 significant digits, as the result box shows it
};

class Values : public testing::TestWithParam<ValueCase> {};

TEST_P(Values, SolveAsTheWindowDoes) {
  const ValueCase& c = GetParam();
  // Starts at -1 so that a refusal which leaves the angle unwritten fails the comparison with 0
  // below.
  double alpha = -1;
  EXPECT_EQ(inverse_involute_solve(c.u, &alpha), c.status);
  if (c.status == INVERSE_INVOLUTE_SOLVED) {
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), "%.15g", alpha);
    EXPECT_EQ(std::string_view(digits.data()), c.shown);
  } else {
    EXPECT_EQ(alpha, 0) << "a refused value gives the window's fallback result";
    // -0.0 compares equal to 0, so the sign has to be checked on its own.
    EXPECT_FALSE(std::signbit(alpha));
  }
  EXPECT_EQ(inverse_involute_solve(c.u, nullptr), c.status) << "the angle may be left out";
}

// Both ends of the range are accepted. The nextafter cases take the doubles right beside them, so
// a bound that is off by one unit in the last place shows. Infinities count as out of range, but
// NaN is reported as not a number. The generator makes a std::string because googletest wants one
// for the test name, and the names may hold only letters, digits and underscores.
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
  // The allowance is relative to u, about 2.7e-11 here; a plain 1e-9 would be some 37 times
  // looser.
  EXPECT_NEAR(inverse_involute_involute(alpha), 0.02734, 1e-9 * 0.02734);
  // The start angle's involute lies just above the highest accepted u.
  EXPECT_NEAR(inverse_involute_involute(89.9999), 572956.2238, 1e-3);
}

struct PreciseCase {
  std::string_view name;
  double u;
  inverse_involute_status status;
  double radians;
  double degrees;
};

class Precise : public testing::TestWithParam<PreciseCase> {};

// The precise solve through the header: correctly rounded roots for every u above zero (their
// correctness is the solver's tests' business; these check what reaches the caller).
TEST_P(Precise, GivesBothUnits) {
  const PreciseCase& c = GetParam();
  // Neither -1 can be a right answer, so a refused call has to write zero to both fields to pass.
  inverse_involute_root root{.radians = -1, .degrees = -1};
  EXPECT_EQ(inverse_involute_precise(c.u, &root), c.status);
  // Compared exactly, with no tolerance: a root one unit in the last place away fails.
  EXPECT_EQ(root.radians, c.radians);
  EXPECT_EQ(root.degrees, c.degrees);
  EXPECT_EQ(inverse_involute_precise(c.u, nullptr), c.status) << "the root may be left out";
}

// The double nearest to π/2, in hexadecimal so that no decimal conversion comes into it.
constexpr double kHalfPi = 0x1.921fb54442d18p+0;

// Unlike the window's solve, the precise one accepts the largest double and +infinity. For large u
// the root lies about 1/u radians below π/2, far less than the spacing of doubles there, so it
// rounds to π/2 and 90 degrees. Zero and negative values remain out of range.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Precise,
    testing::Values(PreciseCase{"default_input", 0.02734, INVERSE_INVOLUTE_SOLVED,
                                0x1.b1fb064678d60p-2, 24.282475328845695},
                    PreciseCase{"largest_double", std::numeric_limits<double>::max(),
                                INVERSE_INVOLUTE_SOLVED, kHalfPi, 90},
                    PreciseCase{"infinity", kInfinity, INVERSE_INVOLUTE_SOLVED, kHalfPi, 90},
                    PreciseCase{"zero", 0, INVERSE_INVOLUTE_OUT_OF_RANGE, 0, 0},
                    PreciseCase{"negative", -1, INVERSE_INVOLUTE_OUT_OF_RANGE, 0, 0},
                    PreciseCase{"negative_infinity", -kInfinity, INVERSE_INVOLUTE_OUT_OF_RANGE, 0,
                                0},
                    PreciseCase{"nan", std::numeric_limits<double>::quiet_NaN(),
                                INVERSE_INVOLUTE_NOT_A_NUMBER, 0, 0}),
    [](const testing::TestParamInfo<PreciseCase>& info) { return std::string(info.param.name); });

// The array solve of the same cases: each row of the table in one array, as the one-by-one
// solve gives it.
TEST(PreciseArray, GivesWhatTheOneByOneSolveGives) {
  // The table's rows, then enough gear-range values to span the library's chunks of 512 with an
  // odd length, the rows again at the end.
  std::vector<double> u;
  for (const double x : {0.02734, std::numeric_limits<double>::max(), kInfinity, 0.0, -1.0,
                         -kInfinity, std::numeric_limits<double>::quiet_NaN()}) {
    u.push_back(x);
  }
  for (int i = 0; i < 1031; ++i) {
    u.push_back(1e-4 * std::pow(1e4, i / 1031.0));
  }
  for (std::size_t i = 0; i < 7; ++i) {
    u.push_back(u[i]);
  }
  std::vector<double> degrees(u.size(), -1);
  std::vector<double> radians(u.size(), -1);
  std::vector<inverse_involute_status> status(u.size(), INVERSE_INVOLUTE_BUFFER_TOO_SMALL);
  EXPECT_EQ(inverse_involute_precise_array(u.data(), u.size(), degrees.data(), status.data(),
                                           radians.data()),
            8U)
      << "0, -1, -inf and NaN, twice, are refused";
  for (std::size_t i = 0; i < u.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "u[" << i << "] = " << u[i]);
    inverse_involute_root root{};
    EXPECT_EQ(status[i], inverse_involute_precise(u[i], &root));
    EXPECT_EQ(radians[i], root.radians);
    EXPECT_EQ(degrees[i], root.degrees);
  }
}

// Each output may be left out, and nothing is written for n = 0.
TEST(PreciseArray, WritesOnlyTheOutputsGiven) {
  const std::array<double, 5> u = {0.02734, -1, 0.5, 1e-9, 100};
  for (int wanted = 0; wanted < 8; ++wanted) {
    SCOPED_TRACE(wanted);
    std::array<double, 5> degrees{};
    std::array<double, 5> radians{};
    std::array<inverse_involute_status, 5> status{};
    degrees.fill(-1);
    radians.fill(-1);
    status.fill(INVERSE_INVOLUTE_BUFFER_TOO_SMALL);
    EXPECT_EQ(inverse_involute_precise_array(u.data(), u.size(),
                                             (wanted & 1) != 0 ? degrees.data() : nullptr,
                                             (wanted & 4) != 0 ? status.data() : nullptr,
                                             (wanted & 2) != 0 ? radians.data() : nullptr),
              1U);
    for (std::size_t i = 0; i < u.size(); ++i) {
      inverse_involute_root root{};
      const inverse_involute_status one = inverse_involute_precise(u[i], &root);
      EXPECT_EQ(degrees[i], (wanted & 1) != 0 ? root.degrees : -1);
      EXPECT_EQ(radians[i], (wanted & 2) != 0 ? root.radians : -1);
      EXPECT_EQ(status[i], (wanted & 4) != 0 ? one : INVERSE_INVOLUTE_BUFFER_TOO_SMALL);
    }
  }
  double untouched = -1;
  EXPECT_EQ(inverse_involute_precise_array(u.data(), 0, &untouched, nullptr, &untouched), 0U);
  EXPECT_EQ(untouched, -1);
  EXPECT_EQ(inverse_involute_precise_array(nullptr, 0, nullptr, nullptr, nullptr), 0U);
}

// The window's angle lies within its solve's tolerance of the precise one; below the window's
// range the precise solve still answers.
TEST(Precise, LiesWithin1e9OfTheWindowsAngle) {
  for (const double u : {1e-8, 1e-4, 0.02734, 1.0, 5000.0, 572956.22}) {
    SCOPED_TRACE(u);
    double window = 0;
    inverse_involute_root root{};
    ASSERT_EQ(inverse_involute_solve(u, &window), INVERSE_INVOLUTE_SOLVED);
    ASSERT_EQ(inverse_involute_precise(u, &root), INVERSE_INVOLUTE_SOLVED);
    // The bound scales with the angle: at u = 1e-8 the angle is about 0.178 degrees, so the two
    // may differ by about 1.8e-10 degrees.
    EXPECT_LE(std::fabs(window - root.degrees), 1e-9 * root.degrees);
  }
  inverse_involute_root tiny{};
  // For tiny u the root is close to the cube root of 3u, about 2.5e-108 for the smallest
  // subnormal, so it must not collapse to zero.
  EXPECT_EQ(inverse_involute_precise(std::numeric_limits<double>::denorm_min(), &tiny),
            INVERSE_INVOLUTE_SOLVED);
  EXPECT_GT(tiny.radians, 0);
}

TEST(Precise, AnswersATextAsTheWindowReadsIt) {
  constexpr std::string_view kPreciseRange = "超出反渐开线函数计算范围!\r\n该函数值应大于0!";
  struct Row {
    std::string_view text;
    inverse_involute_status status;
    std::string_view shown;
  };
  // The precise text carries 17 significant digits here, against the window's 15. The full-width
  // 1e20 gives 90 because its gap to the right angle is too small for a double to hold.
  for (const Row& row : {Row{"0.02734", INVERSE_INVOLUTE_SOLVED, "24.282475328845695"},
                         Row{"\u3000１ｅ２０", INVERSE_INVOLUTE_SOLVED, "90"},
                         Row{"0", INVERSE_INVOLUTE_OUT_OF_RANGE, kPreciseRange},
                         Row{"abc", INVERSE_INVOLUTE_NOT_A_NUMBER, kNotNumeric}}) {
    SCOPED_TRACE(row.text);
    std::array<char, INVERSE_INVOLUTE_TEXT_SIZE> buffer{};
    std::size_t needed = 0;
    EXPECT_EQ(inverse_involute_precise_text(row.text.data(), row.text.size(), buffer.data(),
                                            buffer.size(), &needed),
              row.status);
    EXPECT_EQ(std::string_view(buffer.data()), row.shown);
    // The size needed counts UTF-8 bytes plus the closing NUL: 3 for "90".
    EXPECT_EQ(needed, row.shown.size() + 1);
    std::string short_buffer(needed - 1, 'x');
    EXPECT_EQ(inverse_involute_precise_text(row.text.data(), row.text.size(), short_buffer.data(),
                                            short_buffer.size(), nullptr),
              INVERSE_INVOLUTE_BUFFER_TOO_SMALL);
    // The whole string is compared, past the NUL. For "90" a buffer of two x's must end as a NUL
    // and one x, with no part of the answer left in it.
    EXPECT_EQ(short_buffer, '\0' + std::string(needed - 2, 'x'));
  }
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
  // Reading a number involves no range check, so an out-of-range text still reads as SOLVED and is
  // refused only by the solve. "0" reads as 0 and "1e400" as infinity, and both then give
  // OUT_OF_RANGE.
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
  // The value pointer may be null; the status must stay the same.
  EXPECT_EQ(inverse_involute_text_value(c.text.data(), c.text.size(), nullptr), read);
}

TEST(TextValue, IsTheNumberTheInputBoxReads) {
  double value = 0;
  // The length is in bytes, not characters: five full-width characters of 3 bytes each and one
  // blank make 16.
  EXPECT_EQ(inverse_involute_text_value("\u3000１Ｅ－２ ", std::strlen("\u3000１Ｅ－２ "), &value),
            INVERSE_INVOLUTE_SOLVED);
  EXPECT_EQ(value, 1e-2);
  EXPECT_EQ(inverse_involute_text_value("1e400", 5, &value), INVERSE_INVOLUTE_SOLVED);
  EXPECT_EQ(value, kInfinity) << "no range check: too large a number is an infinity";
  EXPECT_EQ(inverse_involute_text_value("-0.5", 4, &value), INVERSE_INVOLUTE_SOLVED);
  EXPECT_EQ(value, -0.5);
  // A null pointer with length 0 counts as the empty text.
  EXPECT_EQ(inverse_involute_text_value(nullptr, 0, &value), INVERSE_INVOLUTE_NOT_A_NUMBER);
}

// The inner NUL case passes its length explicitly, since a view built from the bare literal would
// stop at the NUL and leave "1", which solves.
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
  // Seven bytes cover "0.02734" exactly; reading further would take in letters and make the text
  // non-numeric.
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
  // One text that solves and one that is refused, so both the digits and the warning meet short
  // buffers.
  for (const std::string_view text : {std::string_view("0.02734"), std::string_view("0")}) {
    SCOPED_TRACE(text);
    std::size_t needed = 0;
    ASSERT_NE(inverse_involute_solve_text(text.data(), text.size(), nullptr, 0, &needed),
              INVERSE_INVOLUTE_SOLVED);
    // With a size of 1 or less the loop below would never try a non-empty short buffer.
    ASSERT_GT(needed, 1u);
    for (std::size_t size = 0; size < needed; ++size) {
      // Eight bytes more than the full answer, so even an answer written out whole despite the
      // short size lands inside the string and shows as changed guard bytes.
      std::string buffer(needed + 8, kGuard);
      std::size_t told = 0;
      EXPECT_EQ(inverse_involute_solve_text(text.data(), text.size(), buffer.data(), size, &told),
                INVERSE_INVOLUTE_BUFFER_TOO_SMALL)
          << "size " << size;
      EXPECT_EQ(told, needed);
      if (size > 0) {
        EXPECT_EQ(buffer[0], '\0');
      }
      // At size 0 not even the NUL may be written, so checking starts at byte 0; otherwise byte 0
      // holds the NUL and checking starts at byte 1. Bytes within the stated size must stay
      // untouched too.
      for (std::size_t i = size == 0 ? 0 : 1; i < buffer.size(); ++i) {
        ASSERT_EQ(buffer[i], kGuard) << "size " << size << ", byte " << i;
      }
    }
    std::string exact(needed, kGuard);
    // Exactly the size needed is enough. The status differs between the two texts, so only
    // BUFFER_TOO_SMALL is ruled out.
    EXPECT_NE(inverse_involute_solve_text(text.data(), text.size(), exact.data(), needed, nullptr),
              INVERSE_INVOLUTE_BUFFER_TOO_SMALL);
    EXPECT_EQ(exact.back(), '\0');
  }
}

// The longest answer there is, the range warning, fits the size the header promises.
TEST(SolveText, EveryAnswerFitsTheHeadersSize) {
  EXPECT_LT(kOutOfRange.size() + 1, std::size_t{INVERSE_INVOLUTE_TEXT_SIZE});
  std::size_t needed = 0;
  // The short buffer takes precedence over the range refusal in the status, yet the size reported
  // is that of the warning.
  EXPECT_EQ(inverse_involute_solve_text("0", 1, nullptr, 0, &needed),
            INVERSE_INVOLUTE_BUFFER_TOO_SMALL);
  EXPECT_EQ(needed, kOutOfRange.size() + 1);
}

// The statuses' numbers are part of the libraries' interface: a program compiled against the
// header, and the VBA module, hold them as plain numbers.
struct PublishedStatus {
  std::string_view name;  // after INVERSE_INVOLUTE_, as the VBA module's STATUS_ names go
  inverse_involute_status status;
  int number;
};

constexpr std::array kPublishedStatuses = {
    PublishedStatus{"SOLVED", INVERSE_INVOLUTE_SOLVED, 0},
    PublishedStatus{"NOT_A_NUMBER", INVERSE_INVOLUTE_NOT_A_NUMBER, 1},
    PublishedStatus{"OUT_OF_RANGE", INVERSE_INVOLUTE_OUT_OF_RANGE, 2},
    PublishedStatus{"BUFFER_TOO_SMALL", INVERSE_INVOLUTE_BUFFER_TOO_SMALL, 3},
};

TEST(Status, KeepsItsPublishedNumbers) {
  for (const PublishedStatus& s : kPublishedStatuses) {
    EXPECT_EQ(static_cast<int>(s.status), s.number) << s.name;
  }
}

// The header's warnings, for clients that compare or show them, are the texts the functions write
// when they refuse: a client learns them without calling.
struct PublishedWarning {
  std::string_view name;
  std::string_view published;
  std::string_view written_out;  // independently of the library
  std::string_view text;         // a text the function refuses with it
  decltype(&inverse_involute_solve_text) function;
};

class Warnings : public testing::TestWithParam<PublishedWarning> {};

TEST_P(Warnings, AreTheTextsTheFunctionsWrite) {
  const PublishedWarning& w = GetParam();
  EXPECT_EQ(w.published, w.written_out);
  std::array<char, INVERSE_INVOLUTE_TEXT_SIZE> buffer{};
  EXPECT_NE(w.function(w.text.data(), w.text.size(), buffer.data(), buffer.size(), nullptr),
            INVERSE_INVOLUTE_SOLVED);
  EXPECT_EQ(std::string_view(buffer.data()), w.published);
}

INSTANTIATE_TEST_SUITE_P(
    Header, Warnings,
    testing::Values(PublishedWarning{"not_a_number", INVERSE_INVOLUTE_NOT_A_NUMBER_WARNING,
                                     kNotNumeric, "", inverse_involute_solve_text},
                    PublishedWarning{"precise_not_a_number", INVERSE_INVOLUTE_NOT_A_NUMBER_WARNING,
                                     kNotNumeric, "abc", inverse_involute_precise_text},
                    PublishedWarning{"out_of_range", INVERSE_INVOLUTE_OUT_OF_RANGE_WARNING,
                                     kOutOfRange, "0", inverse_involute_solve_text},
                    PublishedWarning{"precise_out_of_range",
                                     INVERSE_INVOLUTE_PRECISE_OUT_OF_RANGE_WARNING,
                                     "超出反渐开线函数计算范围!\r\n该函数值应大于0!", "-1",
                                     inverse_involute_precise_text}),
    [](const testing::TestParamInfo<PublishedWarning>& info) {
      return std::string(info.param.name);
    });

// InverseInvolute.bas declares the statuses it tests as constants of its own.
TEST(Status, TheVbaModulesNumbersAreTheHeaders) {
  std::ifstream module(INVCALC_VBA_MODULE);
  ASSERT_TRUE(module) << INVCALC_VBA_MODULE;
  const std::regex declared(R"(^\s*Private\s+Const\s+STATUS_(\w+)\s+As\s+Long\s*=\s*(\d+))",
                            std::regex::icase);
  std::map<std::string, int> in_module;
  for (std::string line; std::getline(module, line);) {
    if (std::smatch m; std::regex_search(line, m, declared)) {
      in_module[m[1].str()] = std::stoi(m[2].str());
    }
  }
  EXPECT_FALSE(in_module.empty()) << "no STATUS_ constant in the module";
  for (const auto& [name, number] : in_module) {
    const auto* published = std::ranges::find(kPublishedStatuses, name, &PublishedStatus::name);
    if (published == kPublishedStatuses.end()) {
      ADD_FAILURE() << "STATUS_" << name << " names no status of the header";
      continue;
    }
    EXPECT_EQ(number, static_cast<int>(published->status)) << "STATUS_" << name;
  }
}

}  // namespace
