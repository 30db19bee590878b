// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The array solve four values at a time, with AVX2 and FMA, called only where the CPU has both
// (precise_array.cpp). Everything here is in an anonymous namespace or inlined into the one
// entry (flatten), so that no function compiled for AVX2 can stand in, at link time, for a
// same-named one that the other translation units call on any CPU.
//
// Built for x86-64 outside Windows, as precise_array.cpp expects: MinGW's GCC does not align
// the stack for AVX's 32-byte spills (GCC bug 54412), so the Windows DLLs keep SSE2.
#if defined(__x86_64__) && !defined(_WIN32)
// Compiled for AVX2 and FMA whatever the build's flags (the wheel's setup.py compiles every
// source alike); CMake passes -mavx2 -mfma as well, for the linter's compiler.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("avx2,fma")
// Scheduling before register allocation interleaves a group's long chains of dependent steps:
// the loop measured a twentieth faster (SSE2's slower, so not there). The same operations in
// the same order for each lane: the same bits.
#pragma GCC optimize("schedule-insns", "sched-pressure")
#endif
#include <immintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "precise_array_sets.h"
#include "precise_lanes.h"

namespace precise::lanes {
namespace {

struct Avx2 {
  // The degrees alone without the radians' test: a twentieth faster.
  static constexpr bool kDegreesAlone = true;
  static constexpr std::size_t kWidth = 4;
  using Doubles = double __attribute__((vector_size(32)));
  using Bits = std::uint64_t __attribute__((vector_size(32)));
  static unsigned Mask(Bits bits) {
    return static_cast<unsigned>(_mm256_movemask_pd(std::bit_cast<__m256d>(bits)));
  }
  // The four lanes' pieces, two coefficients at a time: lanes 0 and 2's pair in one vector,
  // lanes 1 and 3's in another, interleaved into the first coefficient and the second; the last
  // one from the pair that ends the row (no load past it).
  static std::array<Doubles, tables::kPieceSize> Load(const Bits& index) {
    const std::array<const tables::Piece*, kWidth> rows = RowsOf<Avx2>(index);
    const auto pairs = [&rows](std::size_t k) {
      return std::array<Doubles, 2>{_mm256_loadu2_m128d(&(*rows[2])[k], &(*rows[0])[k]),
                                    _mm256_loadu2_m128d(&(*rows[3])[k], &(*rows[1])[k])};
    };
    std::array<Doubles, tables::kPieceSize> c{};
    for (std::size_t k = 0; k + 2 <= tables::kPieceSize; k += 2) {
      const auto [even, odd] = pairs(k);
      c[k] = _mm256_unpacklo_pd(even, odd);
      c[k + 1] = _mm256_unpackhi_pd(even, odd);
    }
    constexpr std::size_t kLast = tables::kPieceSize - 1;
    static_assert(kLast % 2 == 0, "the last coefficient has no pair of its own");
    const auto [even, odd] = pairs(kLast - 1);
    c[kLast] = _mm256_unpackhi_pd(even, odd);
    return c;
  }
  // a K_hi - RN(a K_hi), exact as a fused multiply-subtract gives it.
  static Doubles ProductError(Doubles a) {
    const __m256d k = _mm256_set1_pd(tables::kDegreesPerRadianHi);
    return _mm256_fmsub_pd(a, k, _mm256_mul_pd(a, k));
  }
};

}  // namespace

void SolveAvx2(std::span<const double> u, const Outputs& out) { Solve<Avx2>(u, out); }

}  // namespace precise::lanes
#endif
