// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Each ending of the table, played in a child process by this suite's driver.
#include <gtest/gtest.h>

#include "endings.h"
#include "test_names.h"

namespace scenario {
namespace {

const char* Describe(Ending ending) {
  switch (ending) {
    case Ending::Ended:
      return "ended";
    case Ending::ShowedMessage:
      return "showed a message box";
    case Ending::KeptRunning:
      return "kept running";
    case Ending::Failed:
      break;
  }
  return "failed";
}

class Endings : public testing::TestWithParam<const EndingCase*> {};

TEST_P(Endings, EndsTheProgramOrNot) {
  const EndingCase& e = *GetParam();
  const Ending ending = RunEndingInChild(e.name);
  EXPECT_EQ(ending, e.ending) << Describe(ending) << ", expected " << Describe(e.ending);
}

INSTANTIATE_TEST_SUITE_P(Window, Endings, testing::ValuesIn(Rows(AllEndings())),
                         [](const testing::TestParamInfo<const EndingCase*>& info) {
                           return TestName(info.param->name);
                         });

}  // namespace
}  // namespace scenario
