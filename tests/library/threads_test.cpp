// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The library keeps no state: eight threads calling every function at once get exactly the
// answers one thread gets. Built with ThreadSanitizer, which also fails the run on any race.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "inverse_involute.h"

namespace {

constexpr int kThreads = 8;
constexpr int kValues = 2000;

struct Answers {
  std::vector<double> degrees;
  std::vector<int> statuses;
  std::vector<double> involutes;
  std::vector<std::string> texts;
  std::vector<double> precise_degrees;
  std::vector<double> precise_radians;
  std::vector<inverse_involute_status> precise_statuses;
  bool operator==(const Answers&) const = default;
};

// Log-uniform over the accepted range and a decade beyond each end, with the refused kinds.
std::vector<double> Values() {
  std::vector<double> values;
  for (int i = 0; i < kValues; ++i) {
    values.push_back(std::pow(10.0, -9.0 + 15.0 * i / (kValues - 1)));
  }
  values.insert(values.end(), {0.0, -1.0, NAN, INFINITY});
  return values;
}

Answers Compute(const std::vector<double>& values) {
  Answers answers;
  std::array<char, INVERSE_INVOLUTE_TEXT_SIZE> buffer{};
  for (const double u : values) {
    double alpha = 0;
    answers.statuses.push_back(inverse_involute_solve(u, &alpha));
    answers.degrees.push_back(alpha);
    answers.involutes.push_back(inverse_involute_involute(alpha));
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), "%.17g", u);
    inverse_involute_solve_text(text.data(), static_cast<std::size_t>(length), buffer.data(),
                                buffer.size(), nullptr);
    answers.texts.emplace_back(buffer.data());
  }
  answers.precise_degrees.resize(values.size());
  answers.precise_radians.resize(values.size());
  answers.precise_statuses.resize(values.size());
  inverse_involute_precise_array(values.data(), values.size(), answers.precise_degrees.data(),
                                 answers.precise_statuses.data(), answers.precise_radians.data());
  return answers;
}

}  // namespace

int main() {
  const std::vector<double> values = Values();
  const Answers one_thread = Compute(values);
  std::vector<Answers> results(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&values, &results, t] { results[t] = Compute(values); });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  int failures = 0;
  for (int t = 0; t < kThreads; ++t) {
    if (!(results[t] == one_thread)) {
      std::fprintf(stderr, "thread %d got other answers than one thread alone\n", t);
      ++failures;
    }
  }
  if (failures == 0) {
    std::printf("%d threads x %zu values: the same answers as one thread\n", kThreads,
                values.size());
  }
  return failures == 0 ? 0 : 1;
}
