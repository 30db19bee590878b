// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The arguments that tan and cos are checked on, shared by the MPFR tests and by the digest
// program that compares the Linux and Windows builds bit for bit. Everything here is made from
// raw engine bits and exact double operations, so both builds see the same arguments.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace math_sample {

// The solver's arguments, x = alpha * pi/180 for alpha from the smallest root it finds (about
// 0.178°) up to its start angle 89.9999°, with a margin: from 0.003 up to the double just below
// pi/2.
inline constexpr double kLowest = 0.003;
inline constexpr double kHighest = 0x1.921fb54442d18p+0;

// The random sample comes in blocks of 2^20 arguments, block b drawn from a std::mt19937_64
// seeded with kSeed + b: arguments at even places are uniform in value over [kLowest,
// kHighest], those at odd places uniform over the doubles in it (so small angles get their
// share).
inline constexpr std::uint64_t kSeed = 20261222;
inline constexpr int kBlockSize = 1 << 20;

class Block {
 public:
  explicit Block(int block) : engine_(kSeed + static_cast<std::uint64_t>(block)) {}

  double Next() {
    const std::uint64_t bits = engine_();
    by_value_ = !by_value_;
    if (by_value_) {
      const double unit = static_cast<double>(bits >> 11) * 0x1p-53;  // [0, 1)
      return kLowest + unit * (kHighest - kLowest);
    }
    const auto lowest = std::bit_cast<std::uint64_t>(kLowest);
    const auto span = std::bit_cast<std::uint64_t>(kHighest) - lowest + 1;
    return std::bit_cast<double>(lowest + bits % span);
  }

 private:
  std::mt19937_64 engine_;
  bool by_value_ = false;
};

// Arguments where something changes: signs, zeros, subnormals, the smallest and largest
// doubles, the tiny-argument cut, table steps, pi/4, the solver's start angle, and the doubles
// nearest to multiples of pi/2, where the reduction cancels the most. Not-a-number and the
// infinities come last.
inline std::vector<double> EdgeArguments() {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kMinNormal = std::numeric_limits<double>::min();
  constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();
  constexpr double kDegree = 0.017453292519943278;  // the solver's degree factor
  std::vector<double> out;
  const auto with_neighbours = [&out](double x) {
    const double above = std::nextafter(x, std::numeric_limits<double>::infinity());
    if (x > 0) {
      out.push_back(std::nextafter(x, 0.0));
    }
    out.push_back(x);
    if (std::isfinite(above)) {
      out.push_back(above);
    }
  };
  for (const double x :
       {0.0, kDenormMin, kMinNormal, 0x1p-600, 0x1p-27, 0x1p-26, 0x1p-10, 0x1p-9, 0x1p-8,
        0x1.921fb54442d18p-1, 0.7854, 1.0, 1024.0, 1e6, 0x1p100, 1e300, kMax}) {
    with_neighbours(x);
  }
  for (int i = 1; i < 202; i += 10) {
    with_neighbours(i / 256.0);          // a table point
    with_neighbours((i + 0.5) / 256.0);  // halfway between two
  }
  for (const double degrees : {0.1780311, 24.2824753288526, 45.0, 89.9998999999993, 89.9999}) {
    with_neighbours(degrees * kDegree);
  }
  // k pi/2 for k up to 652 (the largest multiple below 1024), within an ulp, so that with its
  // neighbours the double nearest to it is always in.
  constexpr double kHalfPiHi = 0x1.921fb54442d18p+0;
  constexpr double kHalfPiLo = 0x1.1a62633145c07p-54;
  for (int k = 1; k <= 652; ++k) {
    with_neighbours(k * kHalfPiHi + k * kHalfPiLo);
  }
  const std::size_t finite = out.size();
  for (std::size_t i = 0; i < finite; ++i) {
    out.push_back(-out[i]);
  }
  out.push_back(std::numeric_limits<double>::infinity());
  out.push_back(-std::numeric_limits<double>::infinity());
  out.push_back(std::numeric_limits<double>::quiet_NaN());
  return out;
}

// A double written as C's %a writes it: [-]0x1.hhh...p[+-]d, 0x0p+0, or a subnormal's
// [-]0x0.hhh...p-1022 (also written 0x.hhh...); exact, without the C library (the Windows
// runtime's strtod does not read hexadecimal). Nothing for a text of another form.
inline std::optional<double> ParseHexDouble(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.size() < 4 || text.substr(0, 2) != "0x") {
    return std::nullopt;
  }
  text.remove_prefix(2);
  std::uint64_t mantissa = 0;
  int exponent = 0;
  int digits = 0;
  bool point = false;
  while (!text.empty() && text.front() != 'p') {
    const char c = text.front();
    text.remove_prefix(1);
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    int value = 0;
    if (c >= '0' && c <= '9') {
      value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      value = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    if (++digits > 15) {
      return std::nullopt;
    }
    mantissa = mantissa * 16 + static_cast<std::uint64_t>(value);
    if (point) {
      exponent -= 4;
    }
  }
  if (text.size() < 2 || digits == 0 || mantissa >= (std::uint64_t{1} << 53)) {
    return std::nullopt;
  }
  text.remove_prefix(1);  // 'p'
  bool exponent_negative = false;
  if (text.front() == '-' || text.front() == '+') {
    exponent_negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int power = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || power > 100000) {
      return std::nullopt;
    }
    power = power * 10 + (c - '0');
  }
  exponent += exponent_negative ? -power : power;
  // mantissa * 2^exponent by exact steps: the value is a double, so every partial product
  // on the way (from the mantissa, below 2^53, towards it) is one too.
  double value = static_cast<double>(mantissa);
  for (; exponent > 0; --exponent) {
    value *= 2;
  }
  for (; exponent < 0; ++exponent) {
    value *= 0.5;
  }
  return negative ? -value : value;
}

}  // namespace math_sample
