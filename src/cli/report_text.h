// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The most characters of a refused text that its report repeats.
inline constexpr std::size_t kReportedCharacters = 60;

// A text from outside, quoted for a one-line report on a terminal: control characters, the
// characters that show nothing (format characters such as U+FEFF, spaces other than U+0020,
// variation selectors: the table in report_text.cpp) and bytes that are not UTF-8 are written as
// escapes, \x1b below U+0080 and \xff for such a byte, \u00a0 up to U+FFFF and \U000e0001
// above, so that no text can move the cursor, recolour the terminal or pass for another text;
// a backslash or a quote is written as \\ and \".
// A text longer than kReportedCharacters is cut there with "…", and its length in characters
// follows the closing quote: "abc…" (75 characters).
[[nodiscard]] std::string QuotedForReport(std::string_view text);

}  // namespace cli
