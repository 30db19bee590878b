// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The console output as usual, plus the real time of every repetition kept by benchmark name, so
// that the program can relate benchmarks to each other once all have run.
class MedianReporter final : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own reporter does by default.
  MedianReporter();

  void ReportRuns(const std::vector<Run>& reports) override;

  // Median real time of one iteration over the repetitions, in nanoseconds (the library's median
  // when only aggregates were reported); nothing if the benchmark did not run.
  [[nodiscard]] std::optional<double> MedianNanoseconds(std::string_view name) const;

 private:
  std::map<std::string, std::vector<double>, std::less<>> real_ns_;
  std::map<std::string, double, std::less<>> aggregate_median_ns_;
};

}  // namespace bench
