// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The array solve: the instruction set chosen once from what the CPU has, the SSE2 version
// (x86's baseline, so it needs no check) and the scalar one.
#include "precise_array.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "precise_array_sets.h"
#include "precise_detail.h"
#include "precise_inverse.h"
#include "precise_lanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <array>
#include <bit>
#endif

namespace precise {
namespace {

using detail::InstructionSet;

// The scalar set: no lanes, every value one by one.
struct Scalar {};

void SolveScalar(std::span<const double> u, const lanes::Outputs& out) {
  for (std::size_t i = 0; i < u.size(); ++i) {
    lanes::OneByOne<Scalar>(u, i, out);
  }
}

#if defined(__SSE2__)
constexpr bool kHasSse2 = true;
#else
constexpr bool kHasSse2 = false;
#endif

bool Supported(InstructionSet set) {
  switch (set) {
    case InstructionSet::kScalar:
      return true;
    case InstructionSet::kSse2:
      return kHasSse2;
    case InstructionSet::kAvx2:
#if defined(__x86_64__) && !defined(_WIN32)  // as precise_array_avx2.cpp is built
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
      return false;
#endif
  }
  return false;
}

std::atomic<InstructionSet>& InUse() {
  static std::atomic<InstructionSet> set{detail::BestInstructionSet()};
  return set;
}

}  // namespace

#if defined(__SSE2__)
namespace lanes {
namespace {

struct Sse2 {
  // Leaving the radians' test out measured slower here, not faster (the loop's code layout).
  static constexpr bool kDegreesAlone = false;
  static constexpr std::size_t kWidth = 2;
  using Doubles = double __attribute__((vector_size(16)));
  using Bits = std::uint64_t __attribute__((vector_size(16)));
  static unsigned Mask(Bits bits) {
    return static_cast<unsigned>(_mm_movemask_pd(std::bit_cast<__m128d>(bits)));
  }
  // Coefficient k of both lanes' pieces: the first lane's in the low half, the second's high.
  static std::array<Doubles, tables::kPieceSize> Load(const Bits& index) {
    const std::array<const tables::Piece*, kWidth> rows = RowsOf<Sse2>(index);
    std::array<Doubles, tables::kPieceSize> c{};
    for (std::size_t k = 0; k < tables::kPieceSize; ++k) {
      c[k] = _mm_loadh_pd(_mm_load_sd(&(*rows[0])[k]), &(*rows[1])[k]);
    }
    return c;
  }
  static Doubles ProductError(Doubles a) { return DekkerProductError(a); }
};

}  // namespace

void SolveSse2(std::span<const double> u, const Outputs& out) { Solve<Sse2>(u, out); }

}  // namespace lanes
#endif

namespace detail {

InstructionSet BestInstructionSet() {
  for (const InstructionSet set : {InstructionSet::kAvx2, InstructionSet::kSse2}) {
    if (Supported(set)) {
      return set;
    }
  }
  return InstructionSet::kScalar;
}

bool UseInstructionSet(InstructionSet set) {
  if (!Supported(set)) {
    return false;
  }
  InUse().store(set, std::memory_order_relaxed);
  return true;
}

InstructionSet InstructionSetInUse() { return InUse().load(std::memory_order_relaxed); }

bool SolveLanesAlone(InstructionSet set, std::span<const double> u, std::span<double> degrees,
                     std::span<double> radians, std::span<std::uint8_t> handed_over) {
  if (!Supported(set) || degrees.size() < u.size() ||
      (!radians.empty() && radians.size() < u.size()) || handed_over.size() < u.size()) {
    return false;
  }
  // Unused where no vector set is built (a scalar-only target such as WebAssembly).
  [[maybe_unused]] const lanes::Outputs out{
      .degrees = degrees.first(u.size()),
      .radians = radians.first(radians.empty() ? 0 : u.size()),
      .handed_over = handed_over.first(u.size())};
  switch (set) {
#if defined(__x86_64__) && !defined(_WIN32)  // as precise_array_avx2.cpp is built
    case InstructionSet::kAvx2:
      lanes::SolveAvx2(u, out);
      return true;
#endif
#if defined(__SSE2__)
    case InstructionSet::kSse2:
      lanes::SolveSse2(u, out);
      return true;
#endif
    default:
      return false;
  }
}

}  // namespace detail

void PreciseInverseInvoluteArray(std::span<const double> u, std::span<double> degrees,
                                 std::span<double> radians, std::span<PreciseStatus> status) {
  std::size_t n = std::min(u.size(), degrees.size());
  if (!radians.empty()) {
    n = std::min(n, radians.size());
  }
  if (!status.empty()) {
    n = std::min(n, status.size());
  }
  const std::span<const double> values = u.first(n);
  const lanes::Outputs out{.degrees = degrees.first(n),
                           .radians = radians.empty() ? radians : radians.first(n),
                           .status = status.empty() ? status : status.first(n)};
  switch (detail::InstructionSetInUse()) {
#if defined(__x86_64__) && !defined(_WIN32)  // as precise_array_avx2.cpp is built
    case InstructionSet::kAvx2:
      lanes::SolveAvx2(values, out);
      return;
#endif
#if defined(__SSE2__)
    case InstructionSet::kSse2:
      lanes::SolveSse2(values, out);
      return;
#endif
    default:
      SolveScalar(values, out);
      return;
  }
}

}  // namespace precise
