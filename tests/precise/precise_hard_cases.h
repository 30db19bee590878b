// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The hard cases the search found (tools/precise/precise_hard_cases.cpp), as the tests read
// them from INVCALC_PRECISE_DATA_DIR: each line a unit, u, and log2 of the root's distance to the
// nearest midpoint in ulps.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace precise_hard_cases {

struct Line {
  std::string text;  // the line itself, for a failure's message
  bool radians = false;
  bool well_formed = false;  // three fields, the unit "radians" or "degrees"
  double u = 0;
  double distance_log2 = 0;
};

inline std::vector<Line> Read() {
  std::ifstream file(std::string(INVCALC_PRECISE_DATA_DIR) + "/precise_hard_cases.txt");
  std::vector<Line> out;
  std::string text;
  while (std::getline(file, text)) {
    if (text.empty() || text.front() == '#') {
      continue;
    }
    std::istringstream fields(text);
    std::string unit;
    std::string u;
    Line line{.text = text};
    fields >> unit >> u >> line.distance_log2;
    line.well_formed = fields && (unit == "radians" || unit == "degrees");
    line.radians = unit == "radians";
    line.u = std::strtod(u.c_str(), nullptr);
    out.push_back(line);
  }
  return out;
}

}  // namespace precise_hard_cases
