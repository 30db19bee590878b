// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The C++ side of the Python module's benchmark (python_bench.py): the same values solved in a
// plain loop, once by the calculator core (calculator::AnswerFor) and once through the C
// library (inverse_involute_solve), each loop timed on its own. The values come as a file of
// native doubles; the times go to standard output, one "core SECONDS" and one
// "library SECONDS" line; then "precise_array SECONDS", the C library's precise array solve of
// the same values (the degrees and a status each, as Python's solve(array, precise=True) asks).
//
// Usage: solve_loop VALUES_FILE
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "calculator/calculator.h"
#include "inverse_involute.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<double> ReadValues(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<double> values(static_cast<std::size_t>(in.tellg()) / sizeof(double));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(values.data()),
          static_cast<std::streamsize>(values.size() * sizeof(double)));
  return values;
}

template <typename Solve>
double Seconds(const std::vector<double>& values, std::vector<double>& alpha, Solve solve) {
  const auto start = Clock::now();
  for (std::size_t i = 0; i < values.size(); ++i) {
    alpha[i] = solve(values[i]);
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: solve_loop VALUES_FILE\n");
    return 2;
  }
  const std::vector<double> values = ReadValues(argv[1]);
  std::vector<double> core(values.size());
  std::vector<double> library(values.size());
  const double core_seconds = Seconds(values, core, [](double u) {
    return calculator::AnswerFor(u, calculator::Method::kWindow).degrees;
  });
  const double library_seconds = Seconds(values, library, [](double u) {
    double alpha = 0;
    inverse_involute_solve(u, &alpha);
    return alpha;
  });
  // Both loops must have computed the same angles, or the one timed nothing worth comparing.
  if (core != library) {
    std::fprintf(stderr, "solve_loop: the core and the library disagree\n");
    return 1;
  }
  std::vector<double> precise(values.size());
  std::vector<inverse_involute_status> statuses(values.size());
  const auto start = Clock::now();
  inverse_involute_precise_array(values.data(), values.size(), precise.data(), statuses.data(),
                                 nullptr);
  const double precise_seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("core %.9f\nlibrary %.9f\nprecise_array %.9f\n", core_seconds, library_seconds,
              precise_seconds);
  return 0;
}
