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
  // The four lanes' pieces: each run of four coefficients loaded from the four rows and
  // transposed, and the last one lane by lane.
  static std::array<Doubles, tables::kPieceSize> Load(const Bits& index) {
    const std::array<const tables::Piece*, kWidth> rows = RowsOf<Avx2>(index);
    std::array<Doubles, tables::kPieceSize> c{};
    for (std::size_t k = 0; k + 4 <= tables::kPieceSize; k += 4) {
      const __m256d r0 = _mm256_loadu_pd(&(*rows[0])[k]);
      const __m256d r1 = _mm256_loadu_pd(&(*rows[1])[k]);
      const __m256d r2 = _mm256_loadu_pd(&(*rows[2])[k]);
      const __m256d r3 = _mm256_loadu_pd(&(*rows[3])[k]);
      const __m256d t0 = _mm256_unpacklo_pd(r0, r1);
      const __m256d t1 = _mm256_unpackhi_pd(r0, r1);
      const __m256d t2 = _mm256_unpacklo_pd(r2, r3);
      const __m256d t3 = _mm256_unpackhi_pd(r2, r3);
      c[k] = _mm256_permute2f128_pd(t0, t2, 0x20);
      c[k + 1] = _mm256_permute2f128_pd(t1, t3, 0x20);
      c[k + 2] = _mm256_permute2f128_pd(t0, t2, 0x31);
      c[k + 3] = _mm256_permute2f128_pd(t1, t3, 0x31);
    }
    constexpr std::size_t kLast = tables::kPieceSize - 1;
    c[kLast] =
        _mm256_set_pd((*rows[3])[kLast], (*rows[2])[kLast], (*rows[1])[kLast], (*rows[0])[kLast]);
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
