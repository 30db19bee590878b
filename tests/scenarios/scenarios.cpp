// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scenarios.h"

#include <algorithm>
#include <array>

#include "messages.h"
#include "text_compare.h"

namespace scenario {
namespace {

enum class Outcome { Solved, NotNumeric, OutOfRange };

std::vector<Message> BoxesFor(Outcome outcome) {
  switch (outcome) {
    case Outcome::NotNumeric:
      return {NotNumericWarning()};
    case Outcome::OutOfRange:
      return {RangeWarning()};
    case Outcome::Solved:
      break;
  }
  return {};
}

// After a result the focus stays on Calculate; after a warning the input is back in the box,
// all of it selected for correction.
Expect After(Outcome outcome, std::string_view input, std::string_view result) {
  if (outcome == Outcome::Solved) {
    return {.result = result, .focus = Control::Command1, .input = input};
  }
  return {.messages = BoxesFor(outcome),
          .result = "",
          .focus = Control::Text1,
          .input = input,
          .selected = input};
}

struct Row {
  std::string_view name;
  std::string_view input;
  Outcome outcome;
  std::string_view result;  // as shown, to the last digit; empty unless solved
};

// Type a value, press Enter.
constexpr std::array kEnterRows = {
    Row{"Enter with an empty box", "", Outcome::NotNumeric, ""},
    Row{"Enter with blanks only", "   ", Outcome::NotNumeric, ""},
    Row{"Enter with letters", "abc", Outcome::NotNumeric, ""},
    Row{"Enter with two points", "0.02.734", Outcome::NotNumeric, ""},
    Row{"Enter with grouping", "1,000", Outcome::NotNumeric, ""},
    Row{"Enter with hexadecimal", "0x1A", Outcome::NotNumeric, ""},
    Row{"Enter with inf", "inf", Outcome::NotNumeric, ""},
    Row{"Enter with zero", "0", Outcome::OutOfRange, ""},
    Row{"Enter with a negative number", "-0.02734", Outcome::OutOfRange, ""},
    Row{"Enter with 1E-12", "1E-12", Outcome::OutOfRange, ""},
    Row{"Enter just above the range", "572956.23", Outcome::OutOfRange, ""},
    Row{"Enter with a number too large for a double", "1e400", Outcome::OutOfRange, ""},
    Row{"Enter with an exponent in range", "1E-2", Outcome::Solved, "17.5767722241857"},
    Row{"Enter with the lowest value", "0.00000001", Outcome::Solved, "0.178031079374659"},
    Row{"Enter with the highest value", "572956.22", Outcome::Solved, "89.9998999999993"},
    Row{"Enter with one", "1", Outcome::Solved, "64.8741619370191"},
    Row{"Enter with surrounding blanks", " 0.02734 ", Outcome::Solved, kDefaultResult},
    Row{"Enter with a plus sign", "+0.02734", Outcome::Solved, kDefaultResult},
    Row{"Enter with full-width digits", "０．０２７３４", Outcome::Solved, kDefaultResult},
    Row{"Enter with a full-width exponent", "２．７３４ｅ－２", Outcome::Solved, kDefaultResult},
};

struct ClickRow {
  std::string_view name;
  std::string_view input;
  Control target;
  Outcome outcome;
};

// Type a value, click. The check runs as the focus leaves the box; a click it interrupted is
// dropped.
constexpr std::array kClickRows = {
    ClickRow{"click on Calculate", "0.02734", Control::Command1, Outcome::Solved},
    ClickRow{"click on Calculate with letters", "abc", Control::Command1, Outcome::NotNumeric},
    ClickRow{"click on the result box with letters", "abc", Control::Text2, Outcome::NotNumeric},
    ClickRow{"click on Calculate out of range", "0", Control::Command1, Outcome::OutOfRange},
};

struct QuickClickRow {
  std::string_view name;
  std::string_view input;
  Control button;
  std::vector<Message> messages;
  std::string_view result;
  Control focus;
};

// A result shown, new input typed, then a click whose press and release come together: the
// check as the focus leaves the box has returned before the click runs.
std::vector<QuickClickRow> QuickClickRows() {
  return {
      {"quick click on About with letters",
       "abc",
       Control::Command3,
       {NotNumericWarning()},
       "",
       Control::Text1},
      {"quick click on Calculate with letters",
       "abc",
       Control::Command1,
       {NotNumericWarning()},
       "",
       Control::Text1},
      {"quick click on Calculate with two points",
       "1.2.3",
       Control::Command1,
       {NotNumericWarning()},
       "",
       Control::Text1},
      {"quick click on Calculate with a number",
       "0.02734",
       Control::Command1,
       {},
       kDefaultResult,
       Control::Command1},
      {"quick click on About with a number",
       "0.02734",
       Control::Command3,
       {AboutBox()},
       "",
       Control::Text1},
      {"quick click on Calculate out of range",
       "0",
       Control::Command1,
       {RangeWarning()},
       "",
       Control::Text1},
  };
}

const Expect kSolvedDefault{.result = kDefaultResult, .focus = Control::Command1};

std::vector<Scenario> Build() {
  std::vector<Scenario> all;

  // Starting, and moving round the tab order.
  all.push_back({"starts in the input with its text selected",
                 {{{},
                   {.result = "",
                    .focus = Control::Text1,
                    .input = kDefaultInput,
                    .selected = kDefaultInput}}}});
  const Step tab = Press(Key::Tab);
  const Step back = Press(Key::BackTab);
  all.push_back({"Tab goes round the tab order",
                 {{{tab}, {.focus = Control::Text2}},
                  {{tab}, {.focus = Control::Command1}},
                  {{tab}, {.focus = Control::Command2}},
                  {{tab}, {.focus = Control::Command3}},
                  {{tab}, {.focus = Control::Text1, .selected = kDefaultInput}},
                  {{back}, {.focus = Control::Command3}}}});
  all.push_back({"Shift Tab goes round the other way",
                 {{{back}, {.focus = Control::Command3}},
                  {{back}, {.focus = Control::Command2}},
                  {{back}, {.focus = Control::Command1}},
                  {{back}, {.focus = Control::Text2}},
                  {{back}, {.focus = Control::Text1, .selected = kDefaultInput}}}});

  // Calculating.
  all.push_back(
      {"Enter at start solves the default and Enter again solves again",
       {{{Press(Key::Enter)}, kSolvedDefault}, {{Press(Key::KeypadEnter)}, kSolvedDefault}}});
  for (const Row& row : kEnterRows) {
    all.push_back(
        {row.name,
         {{{Type(row.input), Press(Key::Enter)}, After(row.outcome, row.input, row.result)}}});
  }
  for (const ClickRow& row : kClickRows) {
    all.push_back(
        {row.name,
         {{{Type(row.input), ClickOn(row.target)},
           After(row.outcome, row.input, row.outcome == Outcome::Solved ? kDefaultResult : "")}}});
  }
  all.push_back({"typing a character empties the result",
                 {{{Press(Key::Enter)}, kSolvedDefault},
                  {{back, back}, {.result = kDefaultResult, .focus = Control::Text1}},
                  {{Press(Key::End), TypeCharacter("5")},
                   {.result = "", .focus = Control::Text1, .input = "0.027345"}}}});
  all.push_back(
      {"leaving with Tab checks the input",
       {{{Type("1.2.3"), tab},
         {.messages = {NotNumericWarning()}, .focus = Control::Text1, .selected = "1.2.3"}},
        {{Type("0.5"), tab}, {.focus = Control::Text2}},
        {{tab, tab, tab, tab}, {.focus = Control::Text1, .selected = "0.5"}}}});
  all.push_back({"Alt C calculates and only warns with letters",
                 {{{Alt('c')}, kSolvedDefault},
                  {{Type("abc"), Alt('c')},
                   {.messages = {NotNumericWarning()}, .result = "", .focus = Control::Text1}}}});
  all.push_back({"a range failure is corrected",
                 {{{Type("0"), Press(Key::Enter)}, After(Outcome::OutOfRange, "0", "")},
                  // Enter again with the same value: the check passes, the solver refuses again.
                  {{Press(Key::Enter)}, After(Outcome::OutOfRange, "0", "")},
                  {{Type(kDefaultInput), Press(Key::Enter)}, kSolvedDefault}}});
  all.push_back({"the result can be focused but not edited",
                 {{{Press(Key::Enter), ClickOn(Control::Text2)},
                   {.result = kDefaultResult, .focus = Control::Text2}},
                  {{TypeCharacter("9"), Press(Key::Backspace)},
                   {.result = kDefaultResult, .focus = Control::Text2}}}});

  // The About box.
  const Expect about_shown{
      .messages = {AboutBox()}, .result = "", .focus = Control::Text1, .selected = kDefaultInput};
  all.push_back({"About with a number", {{{ClickOn(Control::Command3)}, about_shown}}});
  all.push_back({"About from the keyboard",
                 {{{back}, {.focus = Control::Command3}}, {{Press(Key::Space)}, about_shown}}});
  all.push_back(
      {"About with letters only warns",
       {{{Type("abc"), ClickOn(Control::Command3)},
         {.messages = {NotNumericWarning()}, .focus = Control::Text1, .selected = "abc"}}}});
  // The check as the focus leaves Text1 finds "0" numeric and clears the flag the solver set.
  all.push_back({"About after a range failure",
                 {{{Type("0"), Press(Key::Enter)}, After(Outcome::OutOfRange, "0", "")},
                  {{ClickOn(Control::Command3)},
                   {.messages = {AboutBox()}, .focus = Control::Text1, .selected = "0"}}}});

  // Quick clicks.
  for (QuickClickRow& row : QuickClickRows()) {
    Expect expect{.messages = std::move(row.messages),
                  .result = row.result,
                  .focus = row.focus,
                  .input = row.input};
    if (row.focus == Control::Text1) {
      expect.selected = row.input;
    }
    all.push_back({row.name,
                   {{{Press(Key::Enter)}, kSolvedDefault},
                    {{Type(row.input), QuickClickOn(row.button)}, std::move(expect)}}});
  }
  all.push_back({"quick click on About after a range warning",
                 {{{Type("0"), Press(Key::Enter)}, After(Outcome::OutOfRange, "0", "")},
                  {{QuickClickOn(Control::Command3)},
                   {.messages = {AboutBox()}, .focus = Control::Text1, .selected = "0"}}}});

  // Copying: Ctrl+C on a button copies the result, and nothing while there is none; in a text
  // box it copies the selection.
  const Step copy = Press(Key::CtrlC);
  all.push_back(
      {"Ctrl C on a button copies the result",
       {{{Press(Key::Enter), copy},
         {.result = kDefaultResult, .focus = Control::Command1, .clipboard = kDefaultResult}},
        {{tab, tab, copy},
         {.result = kDefaultResult, .focus = Control::Command3, .clipboard = kDefaultResult}}}});
  all.push_back(
      {"Ctrl C on a button without a result leaves the clipboard",
       {{{tab, tab, copy}, {.result = "", .focus = Control::Command1, .clipboard = kLeftOver}}}});
  all.push_back(
      {"Ctrl C in a text box copies its selection",
       {{{copy}, {.result = "", .focus = Control::Text1, .clipboard = kDefaultInput}},
        {{Press(Key::Enter), back, copy},
         {.result = kDefaultResult, .focus = Control::Text2, .clipboard = kDefaultResult}}}});
  return all;
}

}  // namespace

const std::vector<Scenario>& AllScenarios() {
  static const std::vector<Scenario> all = Build();
  return all;
}

std::string Run(Driver& driver, const Scenario& scenario) {
  std::string problems;
  int number = 0;
  if (std::any_of(scenario.phases.begin(), scenario.phases.end(),
                  [](const Phase& phase) { return phase.expect.clipboard.has_value(); })) {
    driver.SetClipboard(kLeftOver);
  }
  for (const Phase& phase : scenario.phases) {
    ++number;
    Play(driver, phase.steps);
    const std::vector<Message> seen = driver.TakeMessages();
    const Expect& expect = phase.expect;
    const auto note = [&](const std::string& what) {
      problems += "after phase " + std::to_string(number) + ": " + what + "\n";
    };
    if (!SameMessages(seen, expect.messages)) {
      note("boxes " + Describe(seen) + ", expected " + Describe(expect.messages));
    }
    if (const std::string result = driver.Text(Control::Text2); result != expect.result) {
      note("Text2 " + Quoted(result) + ", expected " + Quoted(expect.result));
    }
    if (const auto focus = driver.Focused(); focus != expect.focus) {
      note("focus on " + NameOf(focus) + ", expected " + NameOf(expect.focus));
    }
    if (expect.input) {
      if (const std::string input = driver.Text(Control::Text1); input != *expect.input) {
        note("Text1 " + Quoted(input) + ", expected " + Quoted(*expect.input));
      }
    }
    if (expect.selected) {
      if (const std::string selected = driver.SelectedText(expect.focus);
          selected != *expect.selected) {
        note("selected " + Quoted(selected) + ", expected " + Quoted(*expect.selected));
      }
    }
    if (expect.clipboard) {
      if (const std::string copied = driver.Clipboard(); copied != *expect.clipboard) {
        note("clipboard " + Quoted(copied) + ", expected " + Quoted(*expect.clipboard));
      }
    }
  }
  return problems;
}

}  // namespace scenario
