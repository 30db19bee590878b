// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The most characters of a refused text that its report repeats.
inline constexpr std::size_t kReportedCharacters = 60;

// A text from outside, quoted for a one-line report on a terminal: control characters (C0, DEL
// and C1) and bytes that are not UTF-8 are written as escapes (\x1b, \xff, \u009b), so that no
// text can move the cursor or recolour the terminal, and a backslash or a quote as \\ and \".
// A text longer than kReportedCharacters is cut there with "…", and its length in characters
// follows the closing quote: "abc…" (75 characters).
[[nodiscard]] std::string QuotedForReport(std::string_view text);

}  // namespace cli
