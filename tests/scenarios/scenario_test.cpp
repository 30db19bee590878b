// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Every scenario of the table, played on a fresh window by this suite's driver.
#include <gtest/gtest.h>

#include "scenarios.h"
#include "test_names.h"

namespace scenario {
namespace {

class Scenarios : public testing::TestWithParam<const Scenario*> {};

TEST_P(Scenarios, ShowsWhatTheUserExpects) {
  const auto driver = OpenWindow();
  const std::string problems = scenario::Run(*driver, *GetParam());
  EXPECT_TRUE(problems.empty()) << problems;
}

INSTANTIATE_TEST_SUITE_P(Window, Scenarios, testing::ValuesIn(Rows(AllScenarios())),
                         [](const testing::TestParamInfo<const Scenario*>& info) {
                           return TestName(info.param->name);
                         });

}  // namespace
}  // namespace scenario
