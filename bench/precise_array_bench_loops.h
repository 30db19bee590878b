// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The array benchmark's rivals, compiled apart (precise_array_bench_loops.cpp) with what lets
// the compiler vectorize them.
#include <span>

namespace bench_loops {

// Cheng's 4-term series, radians and degrees, on the C library's cbrt.
void SeriesScalar(std::span<const double> u, std::span<double> degrees, std::span<double> radians);
// The same with the cube root from a bit guess and three Halley steps, in plain arithmetic.
void SeriesVectorizable(std::span<const double> u, std::span<double> degrees,
                        std::span<double> radians);
// u into both outputs.
void Copy(std::span<const double> u, std::span<double> degrees, std::span<double> radians);

}  // namespace bench_loops
