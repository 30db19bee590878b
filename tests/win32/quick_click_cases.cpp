// Clicks whose press and release arrive together: the check of the input as the focus leaves
// the box has returned before the button's click runs, and a failed check drops the click.
#include <array>
#include <string>
#include <vector>

#include "cases.h"
#include "expected_texts.h"
#include "form_driver.h"

namespace {

using Control = FormInv::Control;

struct QuickClickCase {
  const char* name;
  const wchar_t* input;
  Control button;
  std::vector<SeenMessage> messages;
  const wchar_t* result;
  Control focus;
};

SeenMessage AboutBox() { return {kAboutTitle, L"", SeenMessage::Icon::Information, true}; }

// The About text is checked elsewhere; here only which boxes appear, in order.
bool SameBoxes(std::vector<SeenMessage> seen, const std::vector<SeenMessage>& expected) {
  for (SeenMessage& m : seen) {
    if (m.title == kAboutTitle) {
      m.text.clear();
    }
  }
  return seen == expected;
}

}  // namespace

void QuickClickCases(TestReport& report) {
  const std::array cases = {
      QuickClickCase{"About with letters",
                     L"abc",
                     Control::Command3,
                     {NotNumericWarning()},
                     L"",
                     Control::Text1},
      QuickClickCase{"Calculate with letters",
                     L"abc",
                     Control::Command1,
                     {NotNumericWarning()},
                     L"",
                     Control::Text1},
      QuickClickCase{"Calculate with two points",
                     L"1.2.3",
                     Control::Command1,
                     {NotNumericWarning()},
                     L"",
                     Control::Text1},
      QuickClickCase{"Calculate with a number",
                     L"0.02734",
                     Control::Command1,
                     {},
                     kDefaultResult,
                     Control::Command1},
      QuickClickCase{
          "About with a number", L"0.02734", Control::Command3, {AboutBox()}, L"", Control::Text1},
      QuickClickCase{
          "Calculate out of range", L"0", Control::Command1, {RangeWarning()}, L"", Control::Text1},
  };
  for (const QuickClickCase& c : cases) {
    const std::string name = std::string("quick click/") + c.name;
    FormDriver driver;
    // A result shown, then a new input typed.
    driver.Key(VK_RETURN);
    driver.TakeMessages();
    driver.TypeInto(Control::Text1, c.input);
    driver.QuickClick(c.button);
    const auto seen = driver.TakeMessages();
    report.Check(name + ": message boxes", SameBoxes(seen, c.messages), Describe(seen));
    report.Check(name + ": result and focus",
                 driver.Text(Control::Text2) == c.result && driver.Focused() == c.focus,
                 Quoted(driver.Text(Control::Text2)));
  }

  // Right after a range warning the check finds the number and clears the flag: About shows.
  FormDriver driver;
  driver.TypeInto(Control::Text1, L"0");
  driver.Key(VK_RETURN);
  const auto range = driver.TakeMessages();
  driver.QuickClick(Control::Command3);
  const auto seen = driver.TakeMessages();
  report.Check("quick click/About after a range warning",
               range == std::vector{RangeWarning()} && SameBoxes(seen, {AboutBox()}),
               Describe(range) + Describe(seen));
}
