// Calculating with keys and clicks: the results shown, the warnings, and where the focus goes.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cases.h"
#include "expected_texts.h"
#include "form_driver.h"
#include "platform/numeric_text.h"
#include "platform/win32/wide_text.h"

namespace {

using Control = FormInv::Control;
using platform::win32::ToUtf8;

enum class Outcome { Solved, NotNumeric, OutOfRange };

struct EnterCase {
  const char* name;
  const wchar_t* input;
  Outcome outcome;
  const wchar_t* result;  // as the Linux program shows it; empty unless solved
};

constexpr std::array kEnterCases = {
    EnterCase{"empty", L"", Outcome::NotNumeric, L""},
    EnterCase{"blanks only", L"   ", Outcome::NotNumeric, L""},
    EnterCase{"letters", L"abc", Outcome::NotNumeric, L""},
    EnterCase{"two points", L"0.02.734", Outcome::NotNumeric, L""},
    EnterCase{"grouping", L"1,000", Outcome::NotNumeric, L""},
    EnterCase{"hexadecimal", L"0x1A", Outcome::NotNumeric, L""},
    EnterCase{"inf", L"inf", Outcome::NotNumeric, L""},
    EnterCase{"zero", L"0", Outcome::OutOfRange, L""},
    EnterCase{"negative", L"-1", Outcome::OutOfRange, L""},
    EnterCase{"1E-12", L"1E-12", Outcome::OutOfRange, L""},
    EnterCase{"just above range", L"572956.23", Outcome::OutOfRange, L""},
    EnterCase{"overflows a double", L"1e400", Outcome::OutOfRange, L""},
    EnterCase{"exponent in range", L"1E-2", Outcome::Solved, L"17.5767722241857"},
    EnterCase{"lowest", L"0.00000001", Outcome::Solved, L"0.178031079374659"},
    EnterCase{"highest", L"572956.22", Outcome::Solved, L"89.9998999999993"},
    EnterCase{"one", L"1", Outcome::Solved, L"64.8741619370191"},
    EnterCase{"surrounding blanks", L" 0.02734 ", Outcome::Solved, kDefaultResult},
    EnterCase{"plus sign", L"+0.02734", Outcome::Solved, kDefaultResult},
    EnterCase{"full-width", L"０．０２７３４", Outcome::Solved, kDefaultResult},
    EnterCase{"full-width exponent", L"２．７３４ｅ－２", Outcome::Solved, kDefaultResult},
};

std::vector<SeenMessage> MessagesFor(Outcome outcome) {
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

// The tangent and cosine come from the C runtime, which is not glibc here: past the 13th
// significant digit a result may differ from the Linux program's, as the arithmetic allows.
bool SameResult(const std::wstring& shown, const std::wstring& expected, TestReport& report,
                const std::string& name) {
  if (shown == expected) {
    return true;
  }
  if (shown.empty() || expected.empty()) {
    return false;
  }
  const double a = platform::TextToNumber(ToUtf8(shown));
  const double b = platform::TextToNumber(ToUtf8(expected));
  if (std::fabs(a - b) <= 1e-13 * std::fabs(b)) {
    report.Note(name + ": " + ToUtf8(shown) + " where Linux shows " + ToUtf8(expected));
    return true;
  }
  return false;
}

std::string State(const FormDriver& driver) {
  const auto focus = driver.Focused();
  return "Text2 " + Quoted(driver.Text(Control::Text2)) + ", focus " +
         (focus ? std::to_string(static_cast<int>(*focus)) : std::string("none")) + ", Text1 " +
         Quoted(driver.Text(Control::Text1));
}

// Where the focus and selection end up after a calculation: on Calculate after a result, back
// in the input, with all of it selected, after a warning.
bool FocusAfter(const FormDriver& driver, Outcome outcome) {
  if (outcome == Outcome::Solved) {
    return driver.Focused() == Control::Command1;
  }
  return driver.Focused() == Control::Text1 && driver.AllSelected(Control::Text1);
}

void EnterAtStart(TestReport& report) {
  FormDriver driver;
  driver.Key(VK_RETURN);
  report.Check("calculate/Enter at start solves the default",
               driver.Text(Control::Text2) == kDefaultResult &&
                   driver.Focused() == Control::Command1 && driver.TakeMessages().empty(),
               State(driver));
  // Enter again, on the focused Calculate button.
  driver.Key(VK_RETURN);
  report.Check(
      "calculate/Enter on Calculate solves again",
      driver.Text(Control::Text2) == kDefaultResult && driver.Focused() == Control::Command1,
      State(driver));
}

void TypeThenEnter(TestReport& report) {
  for (const EnterCase& c : kEnterCases) {
    const std::string name = std::string("calculate/Enter with ") + c.name;
    FormDriver driver;
    driver.TypeInto(Control::Text1, c.input);
    driver.Key(VK_RETURN);
    const auto seen = driver.TakeMessages();
    report.Check(name + ": message boxes", seen == MessagesFor(c.outcome), Describe(seen));
    report.Check(name + ": result",
                 SameResult(driver.Text(Control::Text2), c.result, report, name) &&
                     driver.Text(Control::Text1) == c.input,
                 State(driver));
    report.Check(name + ": focus", FocusAfter(driver, c.outcome), State(driver));
  }
}

void TypingEmptiesTheResult(TestReport& report) {
  FormDriver driver;
  driver.Key(VK_RETURN);
  const bool had_result = driver.Text(Control::Text2) == kDefaultResult;
  driver.Click(Control::Text1);
  driver.Key(VK_END);
  PostMessageW(driver.Handle(Control::Text1), WM_CHAR, L'5', 1);
  driver.Settle();
  report.Check("calculate/typing a character empties Text2",
               had_result && driver.Text(Control::Text1) == L"0.027345" &&
                   driver.Text(Control::Text2).empty(),
               State(driver));
}

struct ClickCase {
  const char* name;
  const wchar_t* input;
  Control target;
  Outcome outcome;
};

void MouseClicks(TestReport& report) {
  constexpr std::array kCases = {
      ClickCase{"Calculate", L"0.02734", Control::Command1, Outcome::Solved},
      // The check runs as the focus leaves the box; the click it interrupted is dropped.
      ClickCase{"Calculate with letters", L"abc", Control::Command1, Outcome::NotNumeric},
      ClickCase{"result box with letters", L"abc", Control::Text2, Outcome::NotNumeric},
      ClickCase{"Calculate out of range", L"0", Control::Command1, Outcome::OutOfRange},
  };
  for (const ClickCase& c : kCases) {
    const std::string name = std::string("calculate/click on ") + c.name;
    FormDriver driver;
    driver.TypeInto(Control::Text1, c.input);
    driver.Click(c.target);
    const auto seen = driver.TakeMessages();
    report.Check(name + ": message boxes", seen == MessagesFor(c.outcome), Describe(seen));
    const std::wstring result = c.outcome == Outcome::Solved ? kDefaultResult : L"";
    report.Check(name + ": result and focus",
                 driver.Text(Control::Text2) == result && FocusAfter(driver, c.outcome),
                 State(driver));
  }
}

void LeavingWithTab(TestReport& report) {
  FormDriver driver;
  driver.TypeInto(Control::Text1, L"1.2.3");
  driver.Key(VK_TAB);
  auto seen = driver.TakeMessages();
  report.Check("calculate/Tab out of letters warns and comes back",
               seen == std::vector{NotNumericWarning()} && driver.Focused() == Control::Text1 &&
                   driver.AllSelected(Control::Text1),
               Describe(seen) + "; " + State(driver));
  // Once corrected, the focus moves on without a word.
  driver.TypeInto(Control::Text1, L"0.5");
  driver.Key(VK_TAB);
  seen = driver.TakeMessages();
  report.Check("calculate/Tab out of a number moves on to Text2",
               seen.empty() && driver.Focused() == Control::Text2, Describe(seen));
  driver.Key(VK_TAB);
  driver.Key(VK_TAB);
  driver.Key(VK_TAB);
  driver.Key(VK_TAB);
  report.Check("calculate/Tab goes round the tab order back to Text1",
               driver.Focused() == Control::Text1 && driver.AllSelected(Control::Text1) &&
                   driver.TakeMessages().empty(),
               State(driver));
}

void AccessKeys(TestReport& report) {
  FormDriver driver;
  driver.AltKey(L'c');
  report.Check("calculate/Alt+C solves",
               driver.Text(Control::Text2) == kDefaultResult &&
                   driver.Focused() == Control::Command1 && driver.TakeMessages().empty(),
               State(driver));
  driver.TypeInto(Control::Text1, L"abc");
  driver.AltKey(L'c');
  const auto seen = driver.TakeMessages();
  report.Check("calculate/Alt+C with letters only warns",
               seen == std::vector{NotNumericWarning()} && driver.Focused() == Control::Text1 &&
                   driver.Text(Control::Text2).empty(),
               Describe(seen) + "; " + State(driver));
}

void CorrectedAfterRangeFailure(TestReport& report) {
  FormDriver driver;
  driver.TypeInto(Control::Text1, L"0");
  driver.Key(VK_RETURN);
  auto first = driver.TakeMessages();
  // Enter again with the same value: the check passes, the solver refuses again.
  driver.Key(VK_RETURN);
  auto second = driver.TakeMessages();
  report.Check("calculate/range failure again on a second Enter",
               first == std::vector{RangeWarning()} && second == std::vector{RangeWarning()} &&
                   driver.Focused() == Control::Text1,
               Describe(first) + Describe(second));
  driver.TypeInto(Control::Text1, L"0.02734");
  driver.Key(VK_RETURN);
  report.Check("calculate/solves once corrected",
               driver.TakeMessages().empty() && driver.Text(Control::Text2) == kDefaultResult,
               State(driver));
}

void ResultIsReadOnly(TestReport& report) {
  FormDriver driver;
  driver.Key(VK_RETURN);
  driver.Click(Control::Text2);
  PostMessageW(driver.Handle(Control::Text2), WM_CHAR, L'9', 1);
  driver.Key(VK_BACK);
  report.Check("calculate/the result can be focused but not edited",
               driver.Focused() == Control::Text2 && driver.Text(Control::Text2) == kDefaultResult,
               State(driver));
}

}  // namespace

void CalculateCases(TestReport& report) {
  EnterAtStart(report);
  TypeThenEnter(report);
  TypingEmptiesTheResult(report);
  MouseClicks(report);
  LeavingWithTab(report);
  AccessKeys(report);
  CorrectedAfterRangeFailure(report);
  ResultIsReadOnly(report);
}
