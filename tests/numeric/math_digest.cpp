// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what numeric::Tan and numeric::Cos return, and what precise::PreciseInverseInvolute
// returns, as bits, so that two builds can be compared byte for byte (the Linux build and the
// Windows one under Wine):
//   math_digest BLOCKS < ARGUMENTS
// The edge arguments one line each; then the arguments read from standard input (one %a-form
// double a line, such as the hard-case lists; lines "radians U ..." or "degrees U ..." are u for
// the precise inverse, as its hard-case list has them, and lines from '#' on are comments) and
// BLOCKS blocks of the random sample, each as digests over blocks of results; then the same for
// the precise inverse: its edge values one line each, the u read, and BLOCKS blocks of each of
// its samples; then the precise array solve's digests of the edge values and the same samples,
// one line each for all the instruction sets the build and the CPU have (the scalar, SSE2 and
// AVX2 ones), or a line naming each set's digest where they differ. Plain C++, built by both the
// Linux and the cross build.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "math_sample.h"
#include "numeric/math_functions.h"
#include "precise/precise_array.h"
#include "precise/precise_detail.h"
#include "precise/precise_inverse.h"
#include "precise_sample.h"

namespace {

constexpr std::size_t kInputBlock = 4096;

std::string Hex(std::uint64_t bits) {
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = "0123456789abcdef"[bits & 15];
    bits >>= 4;
  }
  return out;
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// 64-bit FNV-1a over the results' bits, eight bytes each, least significant first.
class Digest {
 public:
  void Add(double value) {
    std::uint64_t bits = Bits(value);
    for (int i = 0; i < 8; ++i) {
      hash_ = (hash_ ^ (bits & 0xff)) * 0x100000001b3U;
      bits >>= 8;
    }
    ++count_;
  }
  [[nodiscard]] std::uint64_t hash() const { return hash_; }
  [[nodiscard]] std::size_t count() const { return count_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325U;
  std::size_t count_ = 0;
};

void PrintDigests(std::string_view what, std::size_t block, const Digest& tan, const Digest& cos) {
  std::cout << what << ' ' << block << " n=" << tan.count() << " tan " << Hex(tan.hash()) << " cos "
            << Hex(cos.hash()) << '\n';
}

// The precise inverse's status, radians and degrees into one digest.
void AddPrecise(Digest& digest, double u) {
  const precise::PreciseRoot root = precise::PreciseInverseInvolute(u);
  digest.Add(static_cast<double>(static_cast<int>(root.status)));
  digest.Add(root.radians);
  digest.Add(root.degrees);
}

void PrintPrecise(std::string_view what, std::size_t block, const Digest& digest) {
  std::cout << what << ' ' << block << " n=" << digest.count() / 3 << " precise "
            << Hex(digest.hash()) << '\n';
}

// The array solve's status, radians and degrees of u into one digest, in the set in use.
Digest ArrayDigest(const std::vector<double>& u) {
  std::vector<double> degrees(u.size());
  std::vector<double> radians(u.size());
  std::vector<precise::PreciseStatus> status(u.size());
  precise::PreciseInverseInvoluteArray(u, degrees, radians, status);
  Digest digest;
  for (std::size_t i = 0; i < u.size(); ++i) {
    digest.Add(static_cast<double>(static_cast<int>(status[i])));
    digest.Add(radians[i]);
    digest.Add(degrees[i]);
  }
  return digest;
}

// One line for the array solve of u on every set there is, or each set's digest if they differ.
void PrintArray(std::string_view what, std::size_t block, const std::vector<double>& u) {
  using precise::detail::InstructionSet;
  std::vector<std::pair<std::string_view, Digest>> digests;
  for (const auto& [set, name] :
       {std::pair{InstructionSet::kScalar, "scalar"}, std::pair{InstructionSet::kSse2, "sse2"},
        std::pair{InstructionSet::kAvx2, "avx2"}}) {
    if (precise::detail::UseInstructionSet(set)) {
      digests.emplace_back(name, ArrayDigest(u));
    }
  }
  precise::detail::UseInstructionSet(precise::detail::BestInstructionSet());
  bool same = true;
  for (const auto& d : digests) {
    same = same && d.second.hash() == digests.front().second.hash();
  }
  if (same) {
    PrintPrecise(what, block, digests.front().second);
    return;
  }
  std::cout << what << ' ' << block << " sets differ:";
  for (const auto& [name, digest] : digests) {
    std::cout << ' ' << name << ' ' << Hex(digest.hash());
  }
  std::cout << '\n';
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // "\n", not "\r\n": the output must match the Linux build's byte for byte.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const int blocks = argc > 1 ? std::atoi(argv[1]) : 0;

  for (const double x : math_sample::EdgeArguments()) {
    std::cout << "edge " << Hex(Bits(x)) << " tan " << Hex(Bits(numeric::Tan(x))) << " cos "
              << Hex(Bits(numeric::Cos(x))) << '\n';
  }

  std::string line;
  std::size_t read = 0;
  Digest tan;
  Digest cos;
  std::vector<double> precise_read;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.empty() && line.front() == '#') {
      continue;
    }
    if (line.starts_with("radians ") || line.starts_with("degrees ")) {
      const std::string_view rest = std::string_view(line).substr(8);
      const std::optional<double> u = math_sample::ParseHexDouble(rest.substr(0, rest.find(' ')));
      if (!u) {
        std::cout << "unreadable u: " << line << '\n';
        return EXIT_FAILURE;
      }
      precise_read.push_back(*u);
      continue;
    }
    const std::optional<double> x = math_sample::ParseHexDouble(line);
    if (!x) {
      std::cout << "unreadable argument: " << line << '\n';
      return EXIT_FAILURE;
    }
    tan.Add(numeric::Tan(*x));
    cos.Add(numeric::Cos(*x));
    if (++read % kInputBlock == 0) {
      PrintDigests("input", read / kInputBlock - 1, tan, cos);
      tan = Digest();
      cos = Digest();
    }
  }
  if (tan.count() > 0) {
    PrintDigests("input", read / kInputBlock, tan, cos);
  }

  for (int b = 0; b < blocks; ++b) {
    math_sample::Block sample(b);
    Digest block_tan;
    Digest block_cos;
    for (int i = 0; i < math_sample::kBlockSize; ++i) {
      const double x = sample.Next();
      block_tan.Add(numeric::Tan(x));
      block_cos.Add(numeric::Cos(x));
    }
    PrintDigests("random", static_cast<std::size_t>(b), block_tan, block_cos);
  }

  for (const double u : precise_sample::EdgeValues()) {
    const precise::PreciseRoot root = precise::PreciseInverseInvolute(u);
    std::cout << "precise-edge " << Hex(Bits(u)) << ' ' << static_cast<int>(root.status) << ' '
              << Hex(Bits(root.radians)) << ' ' << Hex(Bits(root.degrees)) << '\n';
  }
  Digest listed;
  for (const double u : precise_read) {
    AddPrecise(listed, u);
  }
  PrintPrecise("precise-input", 0, listed);
  for (const auto range : {precise_sample::Range::kWhole, precise_sample::Range::kGear}) {
    for (int b = 0; b < blocks; ++b) {
      precise_sample::Block sample(range, b);
      Digest digest;
      for (int i = 0; i < precise_sample::kBlockSize; ++i) {
        AddPrecise(digest, sample.Next());
      }
      PrintPrecise(range == precise_sample::Range::kWhole ? "precise-whole" : "precise-gear",
                   static_cast<std::size_t>(b), digest);
    }
  }
  PrintArray("precise-array-edge", 0, precise_sample::EdgeValues());
  PrintArray("precise-array-input", 0, precise_read);
  for (const auto range : {precise_sample::Range::kWhole, precise_sample::Range::kGear}) {
    for (int b = 0; b < blocks; ++b) {
      precise_sample::Block sample(range, b);
      std::vector<double> u(precise_sample::kBlockSize);
      for (double& x : u) {
        x = sample.Next();
      }
      PrintArray(
          range == precise_sample::Range::kWhole ? "precise-array-whole" : "precise-array-gear",
          static_cast<std::size_t>(b), u);
    }
  }
  return EXIT_SUCCESS;
}
