// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exit, Esc, Alt+X and the close box end the program at once, without a word; each is played in
// a child process, since ending the program ends the process.
#include <optional>
#include <string_view>
#include <vector>

#include "driver.h"
#include "steps.h"

namespace scenario {

struct EndingCase {
  std::string_view name;  // letters, digits and blanks: it names the test and the child
  std::vector<Step> steps;
  Ending ending;
};

const std::vector<EndingCase>& AllEndings();
const EndingCase* FindEnding(std::string_view name);

// What RunEndingInChild plays: a row of the table, or an ending run of the monkey (monkey.h).
[[nodiscard]] bool IsEndingName(std::string_view name);
// The child's side: false when there is no such ending, or the monkey's run broke a rule.
bool PlayEnding(Driver& driver, std::string_view name);

}  // namespace scenario
