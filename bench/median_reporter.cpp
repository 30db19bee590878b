// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "median_reporter.h"

#include <unistd.h>

#include <algorithm>

namespace bench {

MedianReporter::MedianReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

void MedianReporter::ReportRuns(const std::vector<Run>& reports) {
  ConsoleReporter::ReportRuns(reports);
  for (const Run& run : reports) {
    if (run.error_occurred) {
      continue;
    }
    const double ns =
        run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    const std::string& name = run.run_name.function_name;
    if (run.run_type == Run::RT_Iteration) {
      real_ns_[name].push_back(ns);
    } else if (run.aggregate_name == "median") {
      aggregate_median_ns_[name] = ns;
    }
  }
}

std::optional<double> MedianReporter::MedianNanoseconds(std::string_view name) const {
  const auto found = real_ns_.find(name);
  if (found == real_ns_.end() || found->second.empty()) {
    const auto aggregate = aggregate_median_ns_.find(name);
    if (aggregate == aggregate_median_ns_.end()) {
      return std::nullopt;
    }
    return aggregate->second;
  }
  std::vector<double> times = found->second;
  const auto middle = times.size() / 2;
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle), times.end());
  const double upper = times[middle];
  if (times.size() % 2 != 0) {
    return upper;
  }
  const double lower =
      *std::max_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle));
  return (lower + upper) / 2;
}

}  // namespace bench
