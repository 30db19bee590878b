// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// The value, hidden from the optimizer so that nothing computed from it can be folded.
// benchmark::DoNotOptimize(T&) is not used for this: GCC 12 miscompiles its "+m,r" operand for a
// double (the asm gets a stack slot the value was never stored to, so the caller computes with
// garbage). Passing the address instead, with the call's memory clobber, makes the compiler store
// the value and load it again. Results are kept with DoNotOptimize on a const reference, which is
// not affected.
inline double Opaque(double value) {
  benchmark::DoNotOptimize(&value);
  return value;
}

}  // namespace bench
