// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The seeded monkey (monkey.h) on this suite's driver. INVCALC_MONKEY_ACTIONS is the suite's
// default length, which MONKEY_ACTIONS overrides.
#include <gtest/gtest.h>

#include <cstdio>

#include "monkey.h"

namespace scenario::monkey {
namespace {

TEST(Monkey, RandomSequence) {
  const Settings settings = FromEnvironment(INVCALC_MONKEY_ACTIONS);
  const Outcome outcome = [&settings] {
    const auto driver = OpenWindow();
    return RandomSequence(*driver, settings);
  }();
  ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
  const Tally& t = outcome.tally;
  std::printf(
      "monkey: %d actions, seed %llu: %d results, %d input warnings, %d range warnings, "
      "%d About boxes, %d quick clicks\n",
      settings.actions, static_cast<unsigned long long>(settings.seed), t.results, t.input_warnings,
      t.range_warnings, t.about_boxes, t.quick_clicks);
}

// Esc and Exit end the program from wherever a random run got to: each run and its ending are
// played in a child process, on a window of its own.
TEST(Monkey, EndingAfterRandomRun) {
  const Settings settings = FromEnvironment(INVCALC_MONKEY_ACTIONS);
  for (int index = 0; index < kEndingRuns; ++index) {
    const std::string name = EndingName(settings.seed, index);
    const Ending ending = RunEndingInChild(name);
    if (ending != Ending::Ended) {
      const auto driver = OpenWindow();
      const char* what = ending == Ending::ShowedMessage ? "a message box appeared"
                         : ending == Ending::KeptRunning ? "the program did not end"
                                                         : "the child failed (see its output)";
      ADD_FAILURE() << name << ": " << what << ": " << DescribeEnding(*driver, name);
    }
  }
}

}  // namespace
}  // namespace scenario::monkey
