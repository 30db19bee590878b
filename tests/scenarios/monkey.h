// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A seeded monkey on one window: thousands of random characters, keys and clicks, with what a
// user relies on checked after every one of them, played by any driver. The actions drawn
// depend only on the seed and on what the window shows (the focus and the input), never on a
// toolkit's geometry. MONKEY_SEED replays a run and MONKEY_ACTIONS sets its length; a failure
// names the seed, the action and the actions that led up to it.
#include <cstdint>
#include <string>
#include <string_view>

#include "driver.h"

namespace scenario::monkey {

inline constexpr std::uint64_t kDefaultSeed = 20260517;
// The runs that end the program from wherever they got to, each in a child process.
inline constexpr int kEndingRuns = 6;

struct Settings {
  std::uint64_t seed = kDefaultSeed;
  int actions = 0;
};

// MONKEY_SEED and MONKEY_ACTIONS where they are set, else the default seed and this suite's
// default length.
Settings FromEnvironment(int default_actions);

// What a run went through, so that a run that never got anywhere shows.
struct Tally {
  int results = 0;
  int input_warnings = 0;
  int range_warnings = 0;
  int about_boxes = 0;
  int quick_clicks = 0;
};

struct Outcome {
  std::string failure;  // empty when every action kept every promise
  Tally tally;
};

// Applies settings.actions random actions to the driver's window and checks what each one did.
Outcome RandomSequence(Driver& driver, const Settings& settings);

// Ending run `index` of a seed: a short random run without the actions that would show a box
// (a box in the child counts as not ending), then Esc, Alt+X or Exit. Its name is one that
// RunEndingInChild plays; PlayEnding is the child's side, false when the name is none of these
// or the run broke a rule on the way (said on standard error).
std::string EndingName(std::uint64_t seed, int index);
[[nodiscard]] bool IsEndingName(std::string_view name);
bool PlayEnding(Driver& driver, std::string_view name);
// The run and its ending, described, for a report: played on the driver's window, which is
// left open at the ending.
std::string DescribeEnding(Driver& driver, std::string_view name);

}  // namespace scenario::monkey
