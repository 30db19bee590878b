// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What users do with the window and what they must then see, as tables every driver plays.
#include <optional>
#include <string_view>
#include <vector>

#include "driver.h"
#include "steps.h"

namespace scenario {

// What the window shows once a phase's steps are done.
struct Expect {
  std::vector<Message> messages;  // the boxes that appeared during the steps, in order
  std::string_view result;        // Text2
  Control focus = Control::Text1;
  std::optional<std::string_view> input;     // Text1, where it matters
  std::optional<std::string_view> selected;  // the selected text of the focused box
  // The clipboard's text, which held kLeftOver before the scenario began.
  std::optional<std::string_view> clipboard;
};

inline constexpr std::string_view kLeftOver = "left over";

struct Phase {
  std::vector<Step> steps;
  Expect expect;
};

struct Scenario {
  std::string_view name;  // letters, digits and blanks: it names the test
  std::vector<Phase> phases;
};

// Every scenario, in groups: starting, calculating with Enter, with the mouse and with access
// keys, the About box, and quick clicks.
const std::vector<Scenario>& AllScenarios();

// Plays a scenario on a fresh window; empty when everything was as expected, else what was not.
std::string Run(Driver& driver, const Scenario& scenario);

}  // namespace scenario
