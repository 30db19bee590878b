// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line as a library: its options, the batch on streams, and the angle in degrees,
// minutes and seconds against an exact rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator.h"
#include "cli/angle_text.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/report_text.h"
#include "cli/run.h"

namespace {

using cli::Action;
using cli::Source;

// The window's texts and results, as the window's scenario tables expect them.
constexpr std::string_view kNotNumeric = "请输入一个有效数值!";
constexpr std::string_view kOutOfRange =
    "超出反渐开线函数计算范围! 该函数值应介于0.00000001与572956.22之间!";
constexpr std::string_view kDefaultResult = "24.2824753288526";
constexpr std::string_view kPreciseRange = "超出反渐开线函数计算范围! 该函数值应大于0!";
constexpr std::string_view kAngleRange = "超出渐开线函数计算范围! 该角度应不小于0且小于90!";

constexpr std::array kToolkit = {
    platform::ToolkitOption{"-platform", "NAME", "the window system"},
    platform::ToolkitOption{"-style", "STYLE", "the widget style", true},
    platform::ToolkitOption{"-reverse", "", "right to left"},
};

constexpr cli::Output kDms{.dms = true};
constexpr cli::Output kPrecise{.precise = true};
constexpr cli::Output kBoth{.dms = true, .precise = true};
constexpr cli::Output kInvolute{.involute = true};

struct ParseCase {
  std::vector<std::string_view> arguments;
  Action action;
  Source source = Source::Arguments;
  cli::Output output = {};
  std::vector<std::string_view> values = {};
  std::string_view error = {};  // a part of the message
};

std::string Describe(const std::vector<std::string_view>& arguments) {
  std::string text = "[";
  for (const auto argument : arguments) {
    text += " '" + std::string(argument) + "'";
  }
  return text + " ]";
}

TEST(CommandLine, ReadsEachFormOfTheCommandLine) {
  const std::vector<ParseCase> cases = {
      {{}, Action::Window},
      {{"-platform", "offscreen"}, Action::Window},
      {{"--platform", "offscreen", "-reverse"}, Action::Window},
      {{"-style=fusion"}, Action::Window},
      {{"-style", "--solve"}, Action::Window},  // a toolkit option's value is its own
      {{"-h"}, Action::Help},
      {{"--help", "stray"}, Action::Help},
      {{"-v"}, Action::Version},
      {{"--version"}, Action::Version},
      {{"--solve", "1", "2"}, Action::Batch, Source::Arguments, {}, {"1", "2"}},
      {{"1", "--solve", "-platform", "x", "2"}, Action::Batch, Source::Arguments, {}, {"1", "2"}},
      {{"--solve"}, Action::Batch, Source::StandardInput},
      {{"--solve", "-"}, Action::Batch, Source::StandardInput},
      {{"--dms", "-", "--solve"}, Action::Batch, Source::StandardInput, kDms},
      {{"--solve", "0.1", "--dms"}, Action::Batch, Source::Arguments, kDms, {"0.1"}},
      // Negative numbers are values, so that they reach the range check.
      {{"--solve", "-1", "-.5", "-1e-12", "-0", "-9.5"},
       Action::Batch,
       Source::Arguments,
       {},
       {"-1", "-.5", "-1e-12", "-0", "-9.5"}},
      {{"--solve", "--", "-abc", "-", "--dms"},
       Action::Batch,
       Source::Arguments,
       {},
       {"-abc", "-", "--dms"}},
      {{"--solve", "", "－１"}, Action::Batch, Source::Arguments, {}, {"", "－１"}},
      {{"--bogus"}, Action::UsageError, {}, {}, {}, "unknown option '--bogus'"},
      {{"--help", "-x"}, Action::UsageError, {}, {}, {}, "unknown option '-x'"},
      {{"--solve", "1", "-abc"}, Action::UsageError, {}, {}, {}, "unknown option '-abc'"},
      {{"-solve"}, Action::UsageError, {}, {}, {}, "unknown option '-solve'"},
      {{"-style"}, Action::UsageError, {}, {}, {}, "option '-style' needs a value"},
      {{"values.txt"}, Action::UsageError, {}, {}, {}, "stray argument 'values.txt'"},
      {{"-reverse", "-1"}, Action::UsageError, {}, {}, {}, "stray argument '-1'"},
      {{"-"}, Action::UsageError, {}, {}, {}, "stray argument '-'"},
      {{"--dms"}, Action::UsageError, {}, {}, {}, "'--dms' goes with '--solve'"},
      {{"--precise"}, Action::UsageError, {}, {}, {}, "'--precise' goes with '--solve'"},
      {{"--precise", "--solve", "1"}, Action::Batch, Source::Arguments, kPrecise, {"1"}},
      {{"--solve", "--dms", "--precise"}, Action::Batch, Source::StandardInput, kBoth},
      {{"--solve", "-", "1"}, Action::UsageError, {}, {}, {}, "'-' reads the values"},
      {{"--involute", "20", "-1"}, Action::Batch, Source::Arguments, kInvolute, {"20", "-1"}},
      {{"--involute"}, Action::Batch, Source::StandardInput, kInvolute},
      {{"-", "--involute"}, Action::Batch, Source::StandardInput, kInvolute},
      {{"--involute", "--solve", "1"}, Action::UsageError, {}, {}, {}, "not both"},
      {{"--involute", "--dms", "1"}, Action::UsageError, {}, {}, {}, "'--dms' goes with"},
      {{"--precise", "--involute"}, Action::UsageError, {}, {}, {}, "'--precise' goes with"},
      {{"20"}, Action::UsageError, {}, {}, {}, "values go with --solve or --involute"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(Describe(c.arguments));
    const cli::Command command = cli::ParseCommandLine(c.arguments, kToolkit);
    EXPECT_EQ(command.action, c.action);
    if (c.action == Action::Batch) {
      EXPECT_EQ(command.source, c.source);
      EXPECT_EQ(command.output.dms, c.output.dms);
      EXPECT_EQ(command.output.precise, c.output.precise);
      EXPECT_EQ(command.output.involute, c.output.involute);
      std::vector<std::string_view> values;
      for (const cli::Value& value : command.values) {
        values.push_back(value.text);
      }
      EXPECT_EQ(values, c.values);
    }
    if (!c.error.empty()) {
      EXPECT_NE(command.error.find(c.error), std::string::npos) << command.error;
    }
  }
}

TEST(CommandLine, NumbersValuesByTheirArgument) {
  const std::vector<std::string_view> arguments = {"-platform", "x", "--solve", "1", "--dms", "2"};
  const cli::Command command = cli::ParseCommandLine(arguments, kToolkit);
  ASSERT_EQ(command.values.size(), 2U);
  EXPECT_EQ(command.values[0].position, 4);
  EXPECT_EQ(command.values[1].position, 6);
}

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

Outcome RunWith(std::vector<std::string_view> arguments, std::string_view input) {
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  std::ostringstream err;
  const auto status = cli::RunCommandLine(arguments, kToolkit, in, out, err);
  return {out.str(), err.str(), status.value_or(-1)};
}

struct BatchCase {
  std::string_view name;
  std::vector<std::string_view> arguments;
  std::string_view input;
  std::string_view out;
  std::string err;
  int status;
};

std::string Refused(std::string_view place, std::string_view text, std::string_view message) {
  return "inverse-involute: " + std::string(place) + " \"" + std::string(text) +
         "\": " + std::string(message) + "\n";
}

TEST(Batch, AnswersEachValueAsTheWindowDoes) {
  const std::vector<BatchCase> cases = {
      {"one line", {"--solve"}, "0.02734\n", "24.2824753288526\n", "", 0},
      {"no line end", {"--solve", "-"}, "0.02734", "24.2824753288526\n", "", 0},
      {"CR LF", {"--solve"}, "0.02734\r\n1\r\n", "24.2824753288526\n64.8741619370191\n", "", 0},
      {"CR at the very end", {"--solve"}, "1E-2\r", "17.5767722241857\n", "", 0},
      {"byte order mark",
       {"--solve"},
       "\xEF\xBB\xBF"
       "0.02734\n",
       "24.2824753288526\n",
       "",
       0},
      {"a byte order mark on a later line is part of its text",
       {"--solve"},
       "1\n\xEF\xBB\xBF"
       "0.02734\n",
       "64.8741619370191\n\n",
       Refused("line 2", "\\ufeff0.02734", kNotNumeric),
       1},
      {"a byte order mark or a no-break space in a number is shown",
       {"--solve"},
       "0.\uFEFF5\n0\u00A0.5\n0.5\u00A0\n",
       "\n\n\n",
       Refused("line 1", "0.\\ufeff5", kNotNumeric) + Refused("line 2", "0\\u00a0.5", kNotNumeric) +
           Refused("line 3", "0.5\\u00a0", kNotNumeric),
       1},
      {"full-width and blanks",
       {"--solve"},
       "\t０．０２７３４\u3000\n ２．７３４ｅ－２ \n",
       "24.2824753288526\n24.2824753288526\n",
       "",
       0},
      {"range ends",
       {"--solve"},
       "0.00000001\n572956.22\n",
       "0.178031079374659\n89.9998999999993\n",
       "",
       0},
      {"empty input", {"--solve"}, "", "", "", 0},
      {"only a byte order mark is an empty column", {"--solve"}, "\xEF\xBB\xBF", "", "", 0},
      {"a byte order mark and an empty line",
       {"--solve"},
       "\xEF\xBB\xBF\n",
       "\n",
       Refused("line 1", "", kNotNumeric),
       1},
      {"refused lines keep their rows",
       {"--solve"},
       "abc\n\n1.2.3\n0\n-1\n1e-12\n572956.23\n1e400\n1\n",
       "\n\n\n\n\n\n\n\n64.8741619370191\n",
       Refused("line 1", "abc", kNotNumeric) + Refused("line 2", "", kNotNumeric) +
           Refused("line 3", "1.2.3", kNotNumeric) + Refused("line 4", "0", kOutOfRange) +
           Refused("line 5", "-1", kOutOfRange) + Refused("line 6", "1e-12", kOutOfRange) +
           Refused("line 7", "572956.23", kOutOfRange) + Refused("line 8", "1e400", kOutOfRange),
       1},
      {"an empty last line is a value",
       {"--solve"},
       "1\n\n",
       "64.8741619370191\n\n",
       Refused("line 2", "", kNotNumeric),
       1},
      {"CR LF is not part of the text",
       {"--solve"},
       "x\r\n",
       "\n",
       Refused("line 1", "x", kNotNumeric),
       1},
      {"arguments",
       {"--solve", "0.02734", "abc", "-1"},
       "",
       "24.2824753288526\n\n\n",
       Refused("argument 3", "abc", kNotNumeric) + Refused("argument 4", "-1", kOutOfRange),
       1},
      {"degrees, minutes and seconds",
       {"--dms", "--solve", "0.02734", "x", "572956.22"},
       "",
       "24.2824753288526\t24°16′56.911″\n\n89.9998999999993\t89°59′59.640″\n",
       Refused("argument 4", "x", kNotNumeric),
       1},
      {"precise: every u above zero, 17 digits",
       {"--precise", "--solve", "0.02734", "1e-12", "1e20", "0", "abc", "-1"},
       "",
       "24.282475328845695\n0.0082634813153987866\n90\n\n\n\n",
       Refused("argument 6", "0", kPreciseRange) + Refused("argument 7", "abc", kNotNumeric) +
           Refused("argument 8", "-1", kPreciseRange),
       1},
      {"precise from standard input, with degrees, minutes and seconds",
       {"--solve", "--precise", "--dms"},
       "０．０２７３４\r\n",
       "24.282475328845695\t24°16′56.911″\n",
       "",
       0},
      // 89.9999° tells the window's degree factor from the true pi/180 (572956.224309...).
      {"involute: the window's arithmetic, 15 digits",
       {"--involute", "20", "14.5", "0", "89.9999", "２０", "90", "-1", "1e400", "x"},
       "",
       "0.0149043838673364\n0.00554484281671247\n0\n572956.223799512\n0.0149043838673364\n\n\n\n\n",
       Refused("argument 7", "90", kAngleRange) + Refused("argument 8", "-1", kAngleRange) +
           Refused("argument 9", "1e400", kAngleRange) + Refused("argument 10", "x", kNotNumeric),
       1},
      {"involute from standard input",
       {"--involute"},
       "22.3167\r\n\n-0\n89.99999999999\n",
       "0.020970534136819\n\n0\n5677218214290.56\n",
       Refused("line 2", "", kNotNumeric),
       1},
      {"usage error",
       {"--solve", "-", "1"},
       "",
       "",
       "inverse-involute: '-' reads the values from standard input; give no others with it; try "
       "'inverse-involute --help'\n",
       2},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunWith(c.arguments, c.input);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.status, c.status);
  }
}

// before, then text `times` times, then after.
std::string Repeated(std::string_view text, int times, std::string_view before = "",
                     std::string_view after = "") {
  std::string repeated(before);
  for (int i = 0; i < times; ++i) {
    repeated += text;
  }
  repeated += after;
  return repeated;
}

struct QuotedCase {
  std::string_view name;
  std::string text;
  std::string shown;
};

class QuotedForReport : public testing::TestWithParam<QuotedCase> {};

// A refused text from a file or a pipe is repeated in a terminal: nothing in it may act on the
// terminal, and a huge line is not echoed whole.
TEST_P(QuotedForReport, ShowsTheTextHarmlessly) {
  EXPECT_EQ(cli::QuotedForReport(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedForReport,
    testing::Values(
        QuotedCase{"plain", "1.2.3", "\"1.2.3\""},
        QuotedCase{"chinese_and_full_width", "角度０．５", "\"角度０．５\""},
        QuotedCase{"escape_sequence", "\x1b[31mred\x1b[0m", "\"\\x1b[31mred\\x1b[0m\""},
        QuotedCase{"tab_bell_and_delete", "a\tb\ac\x7f", "\"a\\x09b\\x07c\\x7f\""},
        QuotedCase{"nul", std::string("a\0b", 3), "\"a\\x00b\""},
        QuotedCase{"c1_control", "\u009b31m", "\"\\u009b31m\""},
        QuotedCase{"bytes_that_are_not_utf8", "\xff\xc3(\xed\xa0\x80",
                   "\"\\xff\\xc3(\\xed\\xa0\\x80\""},
        QuotedCase{"backslash_and_quote", "a\\x1b\"", "\"a\\\\x1b\\\"\""},
        // A character that shows nothing must not let a refused text pass for a number.
        QuotedCase{"byte_order_mark_in_a_number", "0.\uFEFF5", "\"0.\\ufeff5\""},
        QuotedCase{"no_break_space_in_a_number", "0\u00A0.5", "\"0\\u00a0.5\""},
        QuotedCase{"ideographic_space_between_digits", "１\u3000２", "\"１\\u3000２\""},
        QuotedCase{"other_spaces", "\u1680\u2000\u200A\u202F\u205F",
                   "\"\\u1680\\u2000\\u200a\\u202f\\u205f\""},
        QuotedCase{"line_and_paragraph_separators", "1\u20282\u20293", "\"1\\u20282\\u20293\""},
        QuotedCase{"zero_width_and_soft_hyphen", "\u200B1\u200D\u00AD",
                   "\"\\u200b1\\u200d\\u00ad\""},
        QuotedCase{"direction_override_and_isolate", "\u202E5.0\u2066\u061C",
                   "\"\\u202e5.0\\u2066\\u061c\""},
        QuotedCase{"arabic_number_sign", "\u06001", "\"\\u06001\""},
        QuotedCase{"variation_selectors_and_fillers", "5\uFE0F\u034F\u115F\u3164\uFFA0\u2800",
                   "\"5\\ufe0f\\u034f\\u115f\\u3164\\uffa0\\u2800\""},
        QuotedCase{"noncharacters", "\uFDD0\uFFFE\uFFFF\U0010FFFF",
                   "\"\\ufdd0\\ufffe\\uffff\\U0010ffff\""},
        QuotedCase{"above_the_bmp", "1\U000E0001\U000E0030\U0001D173\U000E0100\U000110BD",
                   "\"1\\U000e0001\\U000e0030\\U0001d173\\U000e0100\\U000110bd\""},
        QuotedCase{"what_shows_passes", "0123456789 ０９ 24°16′56.911″ é5\u0301 ½€ 𝟘 \uE000\u0378",
                   "\"0123456789 ０９ 24°16′56.911″ é5\u0301 ½€ 𝟘 \uE000\u0378\""},
        QuotedCase{"an_escape_is_one_character", Repeated("\uFEFF", 61),
                   Repeated("\\ufeff", 60, "\"", "…\" (61 characters)")},
        QuotedCase{"sixty_characters", Repeated("7", 60), Repeated("7", 60, "\"", "\"")},
        QuotedCase{"sixty_one_characters", Repeated("7", 61),
                   Repeated("7", 60, "\"", "…\" (61 characters)")},
        QuotedCase{"long_chinese", Repeated("x", 20, "", Repeated("角", 50)),
                   Repeated("x", 20, "\"", Repeated("角", 40, "", "…\" (70 characters)"))}),
    [](const testing::TestParamInfo<QuotedCase>& info) { return std::string(info.param.name); });

TEST(Batch, ReportsARefusedTextSafely) {
  const std::string input = Repeated("9", 50'000'000, "\x1b]0;pwned\x07\n", "x\n");
  const Outcome outcome = RunWith({"--solve"}, input);
  EXPECT_EQ(outcome.out, "\n\n");
  EXPECT_EQ(outcome.err,
            Refused("line 1", "\\x1b]0;pwned\\x07", kNotNumeric) +
                Repeated("9", 60, "inverse-involute: line 2 \"", "…\" (50000001 characters): ") +
                std::string(kNotNumeric) + "\n");
  EXPECT_EQ(outcome.status, cli::kExitRefused);
}

TEST(Batch, HelpNamesEveryToolkitOptionAndVersionNamesTheProject) {
  const Outcome help = RunWith({"--help"}, "");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.err.empty());
  for (const auto& option : kToolkit) {
    EXPECT_NE(help.out.find("  " + std::string(option.name)), std::string::npos) << option.name;
  }
  EXPECT_NE(help.out.find("man inverse-involute"), std::string::npos);
  const Outcome version = RunWith({"--version"}, "");
  EXPECT_EQ(version.out, "inverse-involute " INVCALC_EXPECTED_VERSION "\n");
  EXPECT_EQ(version.status, 0);
}

// The Windows console program has no toolkit: its help names its own options and the exit codes,
// and nothing of Qt's or of a manual page, and its command line refuses Qt's options.
TEST(Batch, HelpWithoutAToolkitNamesOnlyTheProgramsOwnOptions) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string_view> help = {"--help"};
  EXPECT_EQ(cli::RunCommandLine(help, {}, in, out, err), 0);
  const std::string text = out.str();
  EXPECT_TRUE(text.starts_with("Usage: inverse-involute\n")) << text;
  for (const std::string_view option :
       {"--solve", "--dms", "--involute", "--help", "--version", "Exit status"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  for (const std::string_view absent : {"Qt", "-platform", "man inverse-involute"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
  const std::vector<std::string_view> qt = {"-platform", "offscreen", "--solve", "1"};
  EXPECT_EQ(cli::RunCommandLine(qt, {}, in, out, err), cli::kExitUsage);
  const std::vector<std::string_view> none;
  EXPECT_EQ(cli::RunCommandLine(none, {}, in, out, err), std::nullopt);
}

// The help's example of --dms is the default input's answer, as the batch writes it, in the help
// of either program.
TEST(Batch, HelpsDmsExampleIsWhatTheBatchWritesForTheDefault) {
  const Outcome solved = RunWith({"--solve", "--dms", "0.02734"}, "");
  const std::size_t tab = solved.out.find('\t');
  ASSERT_NE(tab, std::string::npos) << solved.out;
  ASSERT_TRUE(solved.out.ends_with('\n')) << solved.out;
  std::string example = "(";
  example.append(solved.out, tab + 1, solved.out.size() - tab - 2);
  example += ')';
  for (const bool with_toolkit : {true, false}) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> help = {"--help"};
    const std::span<const platform::ToolkitOption> toolkit =
        with_toolkit ? std::span<const platform::ToolkitOption>(kToolkit)
                     : std::span<const platform::ToolkitOption>();
    EXPECT_EQ(cli::RunCommandLine(help, toolkit, in, out, err), 0);
    EXPECT_NE(out.str().find(example), std::string::npos)
        << (with_toolkit ? "with" : "without") << " a toolkit, no " << example << " in\n"
        << out.str();
  }
}

// Input that arrives a line at a time, as from a user typing: each answer must be out before
// the batch waits for the next line.
class LineAtATime final : public std::streambuf {
 public:
  LineAtATime(std::vector<std::string> lines, std::function<void(std::size_t)> on_wait)
      : lines_(std::move(lines)), on_wait_(std::move(on_wait)) {}

 protected:
  int_type underflow() override {
    on_wait_(next_);
    if (next_ == lines_.size()) {
      return traits_type::eof();
    }
    current_ = lines_[next_++];
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_.front());
  }

 private:
  std::vector<std::string> lines_;
  std::function<void(std::size_t)> on_wait_;
  std::size_t next_ = 0;
  std::string current_;
};

// Output whose flushed part is kept apart from what is still buffered.
class FlushRecorder final : public std::stringbuf {
 public:
  std::string flushed;

 protected:
  int sync() override {
    flushed = str();
    return 0;
  }
};

struct FlushCase {
  std::string_view name;
  cli::Output output;
  std::vector<std::string> seen;  // what had been flushed each time the input was read
};

class BatchFlushes : public testing::TestWithParam<FlushCase> {};

// A pipe's reader gets each answer as soon as it is known: the precise batch solves its values
// in chunks, but writes what it has before the input waits.
TEST_P(BatchFlushes, WritesEachAnswerBeforeWaitingForTheNextLine) {
  FlushRecorder output;
  std::ostream out(&output);
  std::ostringstream err;
  std::vector<std::string> seen;
  LineAtATime input({"0.02734\n", "abc\n", "1\n"},
                    [&](std::size_t) { seen.push_back(output.flushed); });
  std::istream in(&input);
  EXPECT_EQ(cli::SolveLines(in, GetParam().output, out, err), cli::kExitRefused);
  EXPECT_EQ(seen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchFlushes,
    testing::Values(FlushCase{"window",
                              {},
                              {"", "24.2824753288526\n", "24.2824753288526\n\n",
                               "24.2824753288526\n\n64.8741619370191\n"}},
                    FlushCase{"precise",
                              kPrecise,
                              {"", "24.282475328845695\n", "24.282475328845695\n\n",
                               "24.282475328845695\n\n64.874161937014492\n"}}),
    [](const testing::TestParamInfo<FlushCase>& info) { return std::string(info.param.name); });

// The precise batch solves its values a chunk at a time: across chunks, from standard input and
// from arguments, each line is what the calculator core answers for its text alone, and each
// refused one is reported with its own number.
TEST(Batch, PreciseChunksWriteWhatEachValueAloneGets) {
  std::mt19937_64 engine(20270104);
  std::uniform_real_distribution<double> exponent(-30, 30);
  std::vector<std::string> texts;
  const std::size_t count = 2 * cli::Batch::kChunk + 77;
  for (std::size_t i = 0; i < count; ++i) {
    switch (i % 97) {
      case 5:
        texts.emplace_back("abc");
        break;
      case 17:
        texts.emplace_back("-1");
        break;
      case 33:
        texts.emplace_back("０．０２７３４");
        break;
      case 50:
        texts.emplace_back("");
        break;
      default: {
        std::ostringstream text;
        text.precision(17);
        text << std::pow(10.0, exponent(engine));
        texts.push_back(text.str());
      }
    }
  }
  std::string input;
  std::string expected_out;
  std::string expected_err;
  std::vector<std::string_view> arguments = {"--solve", "--precise", "--dms"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    input += texts[i] + "\n";
    arguments.push_back(texts[i]);
    const calculator::Answer answer =
        calculator::AnswerForText(texts[i], calculator::Method::kPrecise);
    if (answer.outcome == calculator::Outcome::kSolved) {
      expected_out +=
          calculator::TextOf(answer) + "\t" + cli::DegreesMinutesSeconds(answer.degrees);
    } else {
      expected_err +=
          Refused("line " + std::to_string(i + 1), texts[i],
                  answer.outcome == calculator::Outcome::kNotNumeric ? kNotNumeric : kPreciseRange);
    }
    expected_out += "\n";
  }
  const Outcome lines = RunWith({"--solve", "--precise", "--dms"}, input);
  EXPECT_EQ(lines.out, expected_out);
  EXPECT_EQ(lines.err, expected_err);
  EXPECT_EQ(lines.status, cli::kExitRefused);
  const Outcome from_arguments = RunWith(arguments, "");
  EXPECT_EQ(from_arguments.out, expected_out);
  EXPECT_EQ(from_arguments.status, cli::kExitRefused);
}

// The angle's thousandths of a second, rounded exactly: a double times 3600000 needs 75 bits,
// which a quad-precision product holds.
std::int64_t ExactMilliseconds(double degrees) {
  const __float128 exact = static_cast<__float128>(degrees) * 3600000;
  const auto below = static_cast<std::int64_t>(exact);
  return exact - static_cast<__float128>(below) >= static_cast<__float128>(0.5) ? below + 1 : below;
}

std::string FromMilliseconds(std::int64_t total) {
  char text[64];
  std::snprintf(text, sizeof text, "%lld°%02lld′%02lld.%03lld″",
                static_cast<long long>(total / 3600000), static_cast<long long>(total / 60000 % 60),
                static_cast<long long>(total / 1000 % 60), static_cast<long long>(total % 1000));
  return text;
}

TEST(AngleText, WritesDegreesMinutesAndSecondsWithTheCarry) {
  struct Case {
    double degrees;
    std::string_view text;
  };
  const std::vector<Case> cases = {
      {24.2824753288526, "24°16′56.911″"},
      {0.178031079374659, "0°10′40.912″"},
      {89.9998999999993, "89°59′59.640″"},
      {5.5, "5°30′00.000″"},
      {10 + 59.0 / 60 + 59.9996 / 3600, "11°00′00.000″"},  // 59.9996″ carries into the degrees
      {59.9996 / 3600, "0°01′00.000″"},
      {1.0 / 3600 * 0.0004, "0°00′00.000″"},
      {-1.5, "-1°30′00.000″"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::DegreesMinutesSeconds(c.degrees), c.text) << c.degrees;
  }
  EXPECT_EQ(cli::DegreesMinutesSeconds(std::nan("")), "");
  EXPECT_EQ(cli::DegreesMinutesSeconds(1e300), "");
}

TEST(AngleText, RoundsAsTheExactProductDoes) {
  std::mt19937_64 random(20260101);
  std::uniform_real_distribution<double> angle(0, 90);
  for (int i = 0; i < 200000; ++i) {
    const double degrees = angle(random);
    ASSERT_EQ(cli::DegreesMinutesSeconds(degrees), FromMilliseconds(ExactMilliseconds(degrees)))
        << degrees;
  }
  // Angles next to a half thousandth, where the rounded product alone can mislead: it lands on
  // the half although the exact product lies a little below or above it.
  int halves = 0;
  std::uniform_int_distribution<std::int64_t> count(0, 90LL * 3600000);
  for (int i = 0; i < 20000; ++i) {
    double degrees = (static_cast<double>(count(random)) + 0.5) / 3600000;
    for (int step = 0; step < 4; ++step) {
      const double product = degrees * 3600000;
      halves += product - std::floor(product) == 0.5 ? 1 : 0;
      ASSERT_EQ(cli::DegreesMinutesSeconds(degrees), FromMilliseconds(ExactMilliseconds(degrees)))
          << degrees;
      degrees = std::nextafter(degrees, step < 2 ? 0.0 : 90.0);
    }
  }
  EXPECT_GT(halves, 1000);
}

}  // namespace
