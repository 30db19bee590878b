// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Comparing and describing what a driver read back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"

namespace scenario {

// The lines of a text, whether the toolkit breaks them with CR LF or with LF.
std::vector<std::string> Lines(std::string_view text);
[[nodiscard]] bool SameLines(std::string_view a, std::string_view b);
[[nodiscard]] bool SameMessages(const std::vector<Message>& seen,
                                const std::vector<Message>& expected);

std::string Quoted(std::string_view text);
std::string Describe(const std::vector<Message>& messages);
std::string NameOf(std::optional<Control> control);

}  // namespace scenario
