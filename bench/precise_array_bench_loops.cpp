// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Compiled with -O3 (and AVX2 with FMA where the build has them), contraction allowed: the
// series' best case, not bound by the precise solve's rules.
#include "precise_array_bench_loops.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace bench_loops {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798;

inline double Series(double s) {
  const double x = s * s;
  return s * (1 + x * (-2.0 / 15 + x * (3.0 / 175 - x * (2.0 / 1575))));
}

// cbrt(x) for x > 0: the exponent divided by 3 on the high word (5 bits), then Halley's steps
// y (y^3 + 2x) / (2 y^3 + x), each tripling the bits.
inline double CubeRoot(double x) {
  const auto high = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x) >> 32);
  double y = std::bit_cast<double>(static_cast<std::uint64_t>(high / 3 + 715094163U) << 32);
  for (int i = 0; i < 3; ++i) {
    const double y3 = y * y * y;
    y = y * (y3 + 2 * x) / (2 * y3 + x);
  }
  return y;
}

}  // namespace

void SeriesScalar(std::span<const double> u, std::span<double> degrees, std::span<double> radians) {
  for (std::size_t i = 0; i < u.size(); ++i) {
    const double a = Series(std::cbrt(3 * u[i]));
    radians[i] = a;
    degrees[i] = a * kDegreesPerRadian;
  }
}

void SeriesVectorizable(std::span<const double> u, std::span<double> degrees,
                        std::span<double> radians) {
  const double* in = u.data();
  double* deg = degrees.data();
  double* rad = radians.data();
  const std::size_t n = u.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double a = Series(CubeRoot(3 * in[i]));
    rad[i] = a;
    deg[i] = a * kDegreesPerRadian;
  }
}

void Copy(std::span<const double> u, std::span<double> degrees, std::span<double> radians) {
  const double* in = u.data();
  double* deg = degrees.data();
  double* rad = radians.data();
  const std::size_t n = u.size();
  for (std::size_t i = 0; i < n; ++i) {
    deg[i] = in[i];
    rad[i] = in[i];
  }
}

}  // namespace bench_loops
