// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace numeric {

namespace wide_fixed_detail {

inline constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
inline constexpr std::uint64_t kMantissaMask = kHiddenBit - 1;

// The double nearest to (the integer in limbs, least significant first) * 2^scale, ties to even.
// The value must be zero or a normal double's magnitude.
template <std::size_t kCount>
constexpr double Nearest(const std::array<std::uint32_t, kCount>& limbs, int scale) {
  int top = static_cast<int>(kCount) - 1;
  while (top >= 0 && limbs[top] == 0) {
    --top;
  }
  if (top < 0) {
    return 0;
  }
  const auto bit = [&limbs](int at) -> std::uint64_t {
    return at < 0 ? 0 : (limbs[at / 32] >> (at % 32)) & 1;
  };
  const int lead = 32 * top + 31 - std::countl_zero(limbs[top]);
  std::uint64_t mantissa = 0;
  for (int at = lead; at > lead - 53; --at) {
    mantissa = (mantissa << 1) | bit(at);
  }
  const int round_at = lead - 53;
  bool sticky = false;
  for (int i = 0; i < static_cast<int>(kCount) && 32 * i < round_at && !sticky; ++i) {
    const int below = round_at - 32 * i;
    const std::uint32_t mask = below >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << below) - 1;
    sticky = (limbs[i] & mask) != 0;
  }
  int exponent = lead + scale;
  if (bit(round_at) != 0 && (sticky || (mantissa & 1) != 0)) {
    ++mantissa;
    if (mantissa == (kHiddenBit << 1)) {
      mantissa >>= 1;
      ++exponent;
    }
  }
  const int biased = exponent + 1023;  // at least 1: the value is a normal double's
  return std::bit_cast<double>((static_cast<std::uint64_t>(biased) << 52) |
                               (mantissa & kMantissaMask));
}

// The steps of Knuth's algorithm D, on `window`, the n + 1 limbs of the running remainder that
// the next quotient limb is taken from, and the n limbs of the divisor, normalized (its top bit
// set); window < divisor 2^32.

// D3: the quotient limb estimated from the top limbs, at most one too large.
constexpr std::uint64_t EstimateQuotientLimb(std::span<const std::uint32_t> window,
                                             std::span<const std::uint32_t> divisor) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::size_t n = divisor.size();
  const std::uint64_t top = (std::uint64_t{window[n]} << 32) | window[n - 1];
  std::uint64_t q = top / divisor[n - 1];
  std::uint64_t r = top % divisor[n - 1];
  while (q >= kBase || (n >= 2 && q * divisor[n - 2] > ((r << 32) | window[n - 2]))) {
    --q;
    r += divisor[n - 1];
    if (r >= kBase) {
      break;
    }
  }
  return q;
}

// D4: window -= q divisor; true where that went below zero, q being one too large.
constexpr bool SubtractMultiple(std::span<std::uint32_t> window,
                                std::span<const std::uint32_t> divisor, std::uint64_t q) {
  const std::size_t n = divisor.size();
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t p = q * divisor[i];
    const std::int64_t t =
        std::int64_t{window[i]} - borrow - static_cast<std::int64_t>(p & 0xffffffffU);
    window[i] = static_cast<std::uint32_t>(t);
    borrow = static_cast<std::int64_t>(p >> 32) - (t >> 32);
  }
  const std::int64_t t = std::int64_t{window[n]} - borrow;
  window[n] = static_cast<std::uint32_t>(t);
  return t < 0;
}

// D6: window += divisor, after a quotient limb one too large.
constexpr void AddBack(std::span<std::uint32_t> window, std::span<const std::uint32_t> divisor) {
  const std::size_t n = divisor.size();
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t sum = std::uint64_t{window[i]} + divisor[i] + carry;
    window[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  window[n] += static_cast<std::uint32_t>(carry);
}

}  // namespace wide_fixed_detail

// A non-negative fixed-point number: kFraction 32-bit limbs of fraction below one 32-bit limb
// of integer part, least significant limb first. The arithmetic is exact integer arithmetic, so
// it gives the same bits with every compiler. The operations that cannot be exact (products,
// quotients) truncate, each to less than one unit of the last place (one "unit" below:
// 2^-(32 kFraction)) under the exact value.
template <int kFraction>
class WideFixed {
 public:
  static constexpr int kLimbs = kFraction + 1;
  static constexpr int kFractionBits = 32 * kFraction;
  using Limbs = std::array<std::uint32_t, kLimbs>;

  constexpr WideFixed() = default;
  constexpr explicit WideFixed(const Limbs& limbs) : limbs_(limbs) {}

  static constexpr WideFixed Integer(std::uint32_t n) {
    WideFixed v;
    v.limbs_[kFraction] = n;
    return v;
  }

  // A number of units of the last place.
  static constexpr WideFixed Units(std::uint32_t n) {
    WideFixed v;
    v.limbs_[0] = n;
    return v;
  }

  // x exactly; x must be 0 or a normal double below 2^32 that is a multiple of one unit.
  static constexpr WideFixed FromDouble(double x) {
    WideFixed v;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) {
      return v;
    }
    const std::uint64_t mantissa =
        (bits & wide_fixed_detail::kMantissaMask) | wide_fixed_detail::kHiddenBit;
    const int shift = biased - 1075 + kFractionBits;  // x = mantissa * 2^shift units
    for (int b = 0; b < 53; ++b) {
      if (((mantissa >> b) & 1) != 0) {
        const int at = b + shift;
        v.limbs_[at / 32] |= std::uint32_t{1} << (at % 32);
      }
    }
    return v;
  }

  [[nodiscard]] constexpr const Limbs& limbs() const { return limbs_; }

  friend constexpr bool operator==(const WideFixed&, const WideFixed&) = default;
  friend constexpr bool operator<(const WideFixed& a, const WideFixed& b) {
    for (int i = kLimbs - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) {
        return a.limbs_[i] < b.limbs_[i];
      }
    }
    return false;
  }

  // Exact; the sum must stay below 2^32.
  friend constexpr WideFixed operator+(const WideFixed& a, const WideFixed& b) {
    WideFixed s;
    std::uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
      const std::uint64_t t = std::uint64_t{a.limbs_[i]} + b.limbs_[i] + carry;
      s.limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    return s;
  }

  // Exact; requires a >= b.
  friend constexpr WideFixed operator-(const WideFixed& a, const WideFixed& b) {
    WideFixed d;
    std::uint64_t borrow = 0;
    for (int i = 0; i < kLimbs; ++i) {
      const std::uint64_t t = std::uint64_t{a.limbs_[i]} - b.limbs_[i] - borrow;
      d.limbs_[i] = static_cast<std::uint32_t>(t);
      borrow = (t >> 32) & 1;
    }
    return d;
  }

  // The product, truncated; its integer part must fit 32 bits.
  friend constexpr WideFixed operator*(const WideFixed& a, const WideFixed& b) {
    std::array<std::uint32_t, std::size_t{2} * kLimbs> p{};
    for (int i = 0; i < kLimbs; ++i) {
      std::uint64_t carry = 0;
      for (int j = 0; j < kLimbs; ++j) {
        const std::uint64_t t =
            std::uint64_t{p[i + j]} + std::uint64_t{a.limbs_[i]} * b.limbs_[j] + carry;
        p[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      p[i + kLimbs] = static_cast<std::uint32_t>(carry);
    }
    WideFixed r;
    for (int i = 0; i < kLimbs; ++i) {
      r.limbs_[i] = p[i + kFraction];
    }
    return r;
  }

  // Exact; the product must stay below 2^32.
  friend constexpr WideFixed operator*(const WideFixed& a, std::uint32_t k) {
    WideFixed r;
    std::uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
      const std::uint64_t t = std::uint64_t{a.limbs_[i]} * k + carry;
      r.limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    return r;
  }

  // The quotient, truncated; d > 0.
  friend constexpr WideFixed operator/(const WideFixed& a, std::uint32_t d) {
    WideFixed q;
    std::uint64_t remainder = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
      const std::uint64_t t = (remainder << 32) | a.limbs_[i];
      q.limbs_[i] = static_cast<std::uint32_t>(t / d);
      remainder = t % d;
    }
    return q;
  }

  // The same number with another count of fraction limbs; fewer truncate.
  template <int kOther>
  [[nodiscard]] constexpr WideFixed<kOther> Resized() const {
    typename WideFixed<kOther>::Limbs out{};
    for (int i = 0; i < WideFixed<kOther>::kLimbs; ++i) {
      const int from = i - kOther + kFraction;
      if (from >= 0 && from < kLimbs) {
        out[i] = limbs_[from];
      }
    }
    return WideFixed<kOther>(out);
  }

  // The double nearest to the value, ties to even; the value must be zero or at least 2^-1022.
  [[nodiscard]] constexpr double Nearest() const {
    return wide_fixed_detail::Nearest(limbs_, -kFractionBits);
  }

  // The double nearest to the value divided by divisor, where the quotient is first cut to
  // kFractionBits + 64 bits after the point, rounding down or, with round_up, up. Cutting and
  // rounding are both monotonic, so the result lies on the same side of the double nearest to
  // the exact quotient as the cut does. divisor > 0; the quotient must lie within the normal
  // doubles' range.
  [[nodiscard]] constexpr double NearestQuotient(const WideFixed& divisor, bool round_up) const {
    // Q = floor(a 2^(kFractionBits + 64) / b), a this value and b the divisor:
    // a / b = Q 2^-(kFractionBits + 64), since a's and b's units cancel. Long division in base
    // 2^32 (Knuth's algorithm D).
    constexpr int kShift = kFraction + 2;
    constexpr int kDividend = kLimbs + kShift;
    const Limbs& b = divisor.limbs_;
    int n = kLimbs;
    while (b[n - 1] == 0) {
      --n;
    }
    // D1, normalize: shift both so that the divisor's top limb has its top bit set.
    const int s = std::countl_zero(b[n - 1]);
    const auto shifted = [s](std::uint32_t high, std::uint32_t low) -> std::uint32_t {
      return s == 0 ? high : (high << s) | (low >> (32 - s));
    };
    std::array<std::uint32_t, kLimbs> v{};
    for (int i = n - 1; i > 0; --i) {
      v[i] = shifted(b[i], b[i - 1]);
    }
    v[0] = b[0] << s;
    std::array<std::uint32_t, kDividend + 1> u{};  // a 2^(32 kShift + s), one limb more
    for (int i = 0; i < kLimbs; ++i) {
      u[i + kShift] = limbs_[i];
    }
    for (int i = kDividend; i > 0; --i) {
      u[i] = shifted(u[i], u[i - 1]);
    }
    u[0] <<= s;

    const auto used = static_cast<std::size_t>(n);
    const auto divisor_limbs = std::span<const std::uint32_t>(v).first(used);
    std::array<std::uint32_t, kDividend> quotient{};
    for (int j = kDividend - n; j >= 0; --j) {
      const auto window = std::span(u).subspan(static_cast<std::size_t>(j), used + 1);
      std::uint64_t q = wide_fixed_detail::EstimateQuotientLimb(window, divisor_limbs);
      if (wide_fixed_detail::SubtractMultiple(window, divisor_limbs, q)) {
        --q;
        wide_fixed_detail::AddBack(window, divisor_limbs);
      }
      quotient[j] = static_cast<std::uint32_t>(q);
    }
    bool inexact = false;
    for (int i = 0; i < n; ++i) {
      inexact = inexact || u[i] != 0;
    }
    if (round_up && inexact) {
      for (std::uint32_t& limb : quotient) {
        if (++limb != 0) {
          break;
        }
      }
    }
    return wide_fixed_detail::Nearest(quotient, -(kFractionBits + 64));
  }

 private:
  Limbs limbs_{};
};

}  // namespace numeric
