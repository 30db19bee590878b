// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// An input's bytes for a report: printable ASCII as it is, every other byte as \xHH.
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
      out.push_back(c);
    } else {
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02X", b);
      out += hex.data();
    }
  }
  return out + "\"";
}

// A double as printf's %.*g writes it with DIGITS significant digits, the exponent's e made
// capital: the notation of the result box (15 digits) and of the precise texts (17), written
// here independently of the numbers library.
inline std::string PrintedWithCapitalE(double value, int digits) {
  std::array<char, 64> printed{};
  std::snprintf(printed.data(), printed.size(), "%.*g", digits, value);
  std::string text = printed.data();
  for (char& c : text) {
    if (c == 'e') {
      c = 'E';
    }
  }
  return text;
}

// A broken property: says which one, with the values involved, and aborts so that libFuzzer
// keeps the input as a crash.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
  }
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
