// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The array solve four values at a time, with AVX2 and FMA: compiled with -mavx2 -mfma and
// called only where the CPU has both (precise_array.cpp). Everything here is in an anonymous
// namespace or inlined into the one entry (flatten), so that no function compiled for AVX2 can
// stand in, at link time, for a same-named one that the other translation units call on any CPU.
#include <immintrin.h>

#include <bit>
#include <span>

#include "precise_array_sets.h"
#include "precise_lanes.h"

namespace precise::lanes {
namespace {

struct Avx2 {
  static constexpr std::size_t kWidth = 4;
  using Doubles = __m256d;
  using Bits = std::uint64_t __attribute__((vector_size(32)));
  static unsigned Mask(Bits bits) {
    return static_cast<unsigned>(_mm256_movemask_pd(std::bit_cast<__m256d>(bits)));
  }
  // a b - p, exact as a fused multiply-subtract gives it.
  static Doubles ProductError(Doubles a, Doubles p) {
    return _mm256_fmsub_pd(a, _mm256_set1_pd(tables::kDegreesPerRadianHi), p);
  }
};

}  // namespace

[[gnu::flatten]] void SolveAvx2(std::span<const double> u, std::span<double> degrees,
                                std::span<double> radians, std::span<PreciseStatus> status) {
  Solve<Avx2>(u, degrees, radians, status);
}

}  // namespace precise::lanes
