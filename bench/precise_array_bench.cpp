// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The precise array solve (precise::PreciseInverseInvoluteArray, radians and degrees) on each
// instruction set (and the degrees alone in the best one), against today's scalar loop of
// PreciseInverseInvolute, Cheng's 4-term series in s = cbrt(3 u) (s - (2/15) s^3 + (3/175) s^5 -
// (2/1575) s^7, degrees and radians) as a scalar loop on the C library's cbrt and as a loop the
// compiler may vectorize (precise_array_bench_loops.cpp), and a plain copy of the same arrays (u
// into both outputs: 8 bytes read and 16 written a value, the memory's limit). In cache (10^3
// values) and beyond it (10^7), on the gear range (1e-4 to 1, log-uniform) and the whole range
// (every positive double alike by its bits). Medians of several passes, ns a value. The goals: the
// array entry at most 1.0 times the series loop on the gear range, in cache and beyond, and within
// 3 times the copy beyond the cache.
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "precise/precise_array.h"
#include "precise/precise_detail.h"
#include "precise/precise_inverse.h"
#include "precise_array_bench_loops.h"
#include "precise_sample.h"

namespace {

using precise::detail::InstructionSet;

constexpr double kGoalOverSeries = 1.0;
constexpr double kGoalOverCopy = 3.0;

struct Arrays {
  std::vector<double> u;
  std::vector<double> degrees;
  std::vector<double> radians;
};

std::vector<double> Values(bool gear, std::size_t n) {
  std::vector<double> out(n);
  if (gear) {
    std::mt19937_64 engine(precise_sample::kSeed);
    std::uniform_real_distribution<double> exponent(std::log(1e-4), 0);
    for (double& x : out) {
      x = std::exp(exponent(engine));
    }
  } else {
    precise_sample::Block block(precise_sample::Range::kWhole, 0);
    for (double& x : out) {
      x = block.Next();
    }
  }
  return out;
}

struct Method {
  std::string name;
  std::function<void(Arrays&)> run;
};

void ScalarLoop(Arrays& a) {
  for (std::size_t i = 0; i < a.u.size(); ++i) {
    const precise::PreciseRoot root = precise::PreciseInverseInvolute(a.u[i]);
    a.degrees[i] = root.degrees;
    a.radians[i] = root.radians;
  }
}

std::vector<Method> Methods() {
  std::vector<Method> out;
  for (const auto& [set, name] : {std::pair{InstructionSet::kAvx2, "array, AVX2"},
                                  std::pair{InstructionSet::kSse2, "array, SSE2"},
                                  std::pair{InstructionSet::kScalar, "array, scalar"}}) {
    if (!precise::detail::UseInstructionSet(set)) {
      continue;
    }
    out.push_back({name, [set](Arrays& a) {
                     precise::detail::UseInstructionSet(set);
                     precise::PreciseInverseInvoluteArray(a.u, a.degrees, a.radians, {});
                   }});
  }
  precise::detail::UseInstructionSet(precise::detail::BestInstructionSet());
  // The degrees alone, as Python's solve in degrees asks for them, in the best set.
  out.push_back({"array, degrees alone", [](Arrays& a) {
                   precise::detail::UseInstructionSet(precise::detail::BestInstructionSet());
                   precise::PreciseInverseInvoluteArray(a.u, a.degrees, {}, {});
                 }});
  out.push_back({"scalar loop of PreciseInverseInvolute", ScalarLoop});
  out.push_back({"series, scalar (cbrt)",
                 [](Arrays& a) { bench_loops::SeriesScalar(a.u, a.degrees, a.radians); }});
  out.push_back({"series, vectorizable loop",
                 [](Arrays& a) { bench_loops::SeriesVectorizable(a.u, a.degrees, a.radians); }});
  out.push_back({"copy", [](Arrays& a) { bench_loops::Copy(a.u, a.degrees, a.radians); }});
  return out;
}

// Median ns a value over `passes` passes, each of `repeats` runs over the arrays.
double Measure(const Method& m, Arrays& a, int passes, int repeats) {
  std::vector<double> per_value;
  m.run(a);  // warm: pages touched, caches filled
  for (int p = 0; p < passes; ++p) {
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < repeats; ++r) {
      m.run(a);
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    per_value.push_back(took.count() /
                        (static_cast<double>(repeats) * static_cast<double>(a.u.size())));
  }
  std::sort(per_value.begin(), per_value.end());
  return per_value[per_value.size() / 2];
}

}  // namespace

int main() {
  const std::vector<Method> methods = Methods();
  std::printf("| values | range | method | ns a value | / series loop | / copy |\n");
  std::printf("|---|---|---|---|---|---|\n");
  std::vector<std::string> goals;
  for (const std::size_t n : {std::size_t{1000}, std::size_t{10'000'000}}) {
    for (const bool gear : {true, false}) {
      Arrays a{Values(gear, n), std::vector<double>(n), std::vector<double>(n)};
      const int passes = n > 100'000 ? 5 : 9;
      const int repeats = n > 100'000 ? 1 : 20'000;
      std::vector<double> ns;
      for (const Method& m : methods) {
        ns.push_back(Measure(m, a, passes, repeats));
      }
      const double series = ns[methods.size() - 2];
      const double copy = ns[methods.size() - 1];
      const char* range = gear ? "gear" : "whole";
      const std::string size = n > 100'000 ? "10^7" : "10^3";
      for (std::size_t i = 0; i < methods.size(); ++i) {
        std::printf("| %s | %s | %s | %.2f | %.2f | %.2f |\n", size.c_str(), range,
                    methods[i].name.c_str(), ns[i], ns[i] / series, ns[i] / copy);
      }
      if (gear) {
        const double best = ns[0];
        const double over_series = best / series;
        std::array<char, 160> line{};
        std::snprintf(line.data(), line.size(),
                      "%s values, gear range: %s / series loop %.2f (goal <= %.1f: %s)",
                      size.c_str(), methods[0].name.c_str(), over_series, kGoalOverSeries,
                      over_series <= kGoalOverSeries ? "met" : "MISSED");
        goals.emplace_back(line.data());
      }
      if (n > 100'000) {
        const double over_copy = ns[0] / copy;
        std::array<char, 160> line{};
        std::snprintf(line.data(), line.size(),
                      "%s values, %s range: %s / copy %.2f (goal <= %.1f: %s)", size.c_str(), range,
                      methods[0].name.c_str(), over_copy, kGoalOverCopy,
                      over_copy <= kGoalOverCopy ? "met" : "MISSED");
        goals.emplace_back(line.data());
      }
    }
  }
  std::printf("\n");
  for (const std::string& g : goals) {
    std::printf("%s\n", g.c_str());
  }
  return EXIT_SUCCESS;
}
