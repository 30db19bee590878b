// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// A table's rows as a parameterised suite's values: pointers, so that a row needs no copy and
// GoogleTest prints no bytes of it.
template <typename Row>
std::vector<const Row*> Rows(const std::vector<Row>& table) {
  std::vector<const Row*> rows;
  rows.reserve(table.size());
  for (const Row& row : table) {
    rows.push_back(&row);
  }
  return rows;
}

}  // namespace scenario
