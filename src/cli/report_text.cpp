// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_text.h"

#include <array>
#include <cstdint>

#include "numeric/utf8.h"

namespace cli {
namespace {

// Builds the quoted form of a refused text by decoding one code point at a time and appending it
// as itself, as a backslash pair or as a hex escape. Decoding goes on past the display limit,
// since a cut text is followed by its full character count. The limit counts decoded characters,
// so a four-column escape uses up only one of them.
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;
constexpr std::string_view kEllipsis = "…";

void AppendHex(std::string& out, std::string_view prefix, std::uint32_t value, int digits) {
  constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    out += kDigits[(value >> static_cast<unsigned>(shift)) & 0xFU];
  }
}

// The character text[at, next) as a report shows it.
void AppendShown(std::string& out, std::string_view text, std::size_t at, std::size_t next,
                 char32_t code) {
  // This test must come first: the code is then a marker and no character, and the byte to show is
  // read from the text itself.
  if (code == numeric::kNotUtf8) {
    AppendHex(out, "\\x", static_cast<unsigned char>(text[at]), 2);
  } else if (code < 0x20 || code == kDelete) {
    AppendHex(out, "\\x", code, 2);
  } else if (code >= kFirstC1 && code <= kLastC1) {
    AppendHex(out, "\\u", code, 4);
  } else if (code == '\\' || code == '"') {
    out += '\\';
    out += static_cast<char>(code);
  } else {
    out += text.substr(at, next - at);
  }
}

}  // namespace

std::string QuotedForReport(std::string_view text) {
  std::string out = "\"";
  std::size_t characters = 0;
  // The loop has no step of its own; it relies on NextCodePoint moving the position forward.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t code = numeric::NextCodePoint(text, at);
    if (characters < kReportedCharacters) {
      AppendShown(out, text, start, at, code);
    }
    ++characters;
  }
  // A text of exactly 60 characters is shown whole; one of 61 shows 60, the ellipsis and "(61
  // characters)".
  if (characters > kReportedCharacters) {
    out += kEllipsis;
    out += "\" (";
    out += std::to_string(characters);
    out += " characters)";
    return out;
  }
  out += '"';
  return out;
}

}  // namespace cli
