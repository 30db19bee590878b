// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace scenario {

// A table row's name as a test name: words joined by underscores.
inline std::string TestName(std::string_view name) {
  std::string test;
  for (const char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      test += c;
    } else if (c == ' ' && !test.empty() && test.back() != '_') {
      test += '_';
    }
  }
  return test;
}

}  // namespace scenario
