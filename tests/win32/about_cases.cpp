// The About box: shown for a numeric input, replaced by the input warning otherwise.
#include <algorithm>
#include <string>
#include <vector>

#include "cases.h"
#include "expected_texts.h"
#include "form_driver.h"
#include "platform/win32/wide_text.h"

namespace {

using Control = FormInv::Control;

SeenMessage AboutBox() {
  return {kAboutTitle, platform::win32::ToWide(FormInv::AboutText()),
          SeenMessage::Icon::Information, true};
}

void WithNumber(TestReport& report) {
  FormDriver driver;
  driver.Click(Control::Command3);
  const auto seen = driver.TakeMessages();
  report.Check("about/with a number shows the information box", seen == std::vector{AboutBox()},
               Describe(seen));
  report.Check("about/the box text has nine CR LF lines, the first one as written",
               !seen.empty() && seen.front().text.starts_with(kAboutFirstLine) &&
                   std::count(seen.front().text.begin(), seen.front().text.end(), L'\n') == 8,
               Describe(seen));
  report.Check("about/afterwards the focus is in Text1, selected",
               driver.Focused() == Control::Text1 && driver.AllSelected(Control::Text1));
}

void WithLetters(TestReport& report) {
  FormDriver driver;
  driver.TypeInto(Control::Text1, L"abc");
  driver.Click(Control::Command3);
  const auto seen = driver.TakeMessages();
  report.Check("about/with letters shows only the input warning",
               seen == std::vector{NotNumericWarning()} && driver.Focused() == Control::Text1,
               Describe(seen));
}

// The check as the focus leaves Text1 finds "0" numeric and clears the flag the solver set.
void AfterRangeFailure(TestReport& report) {
  FormDriver driver;
  driver.TypeInto(Control::Text1, L"0");
  driver.Key(VK_RETURN);
  const auto range = driver.TakeMessages();
  driver.Click(Control::Command3);
  const auto seen = driver.TakeMessages();
  report.Check("about/after a range failure shows the information box",
               range == std::vector{RangeWarning()} && seen == std::vector{AboutBox()},
               Describe(range) + Describe(seen));
}

}  // namespace

void AboutCases(TestReport& report) {
  WithNumber(report);
  WithLetters(report);
  AfterRangeFailure(report);
}
