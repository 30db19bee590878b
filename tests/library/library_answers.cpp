// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Linux library's answers, for the Windows DLLs to match bit for bit (vba_calls.cpp): one
// line per call, with the inputs and the results as hexadecimal bits and bytes.
//   solve    U ALPHA-status: inverse_involute_solve
//   involute ALPHA U: inverse_involute_involute
//   text     UTF-8 UTF-16LE STATUS ANSWER ALPHA READ VALUE: inverse_involute_solve_text's status
//            and text; the angle inverse_involute_solve gives for the text's value (0 when
//            refused); and inverse_involute_text_value's status and value for it.
//   precise  U STATUS RADIANS DEGREES: inverse_involute_precise (which the DLLs' array solve,
//            on their instruction sets, must give too).
// 10^4 solves over the accepted range, its ends and beyond, the involutes of their angles and of
// angles of every size, and texts written every way the input box accepts or refuses.
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "inverse_involute.h"
#include "text/utf8.h"

namespace {

constexpr int kSolves = 10000;
constexpr int kTexts = 2000;
constexpr unsigned kSeed = 20260517;

std::string Bits(double value) {
  char text[17];
  std::snprintf(text, sizeof(text), "%016" PRIx64, std::bit_cast<std::uint64_t>(value));
  return text;
}

std::string HexBytes(const std::string& bytes) {
  if (bytes.empty()) {
    return "-";
  }
  std::string hex;
  char pair[3];
  for (const char c : bytes) {
    std::snprintf(pair, sizeof(pair), "%02x", static_cast<unsigned char>(c));
    hex += pair;
  }
  return hex;
}

// UTF-8 to UTF-16 LE bytes (the texts here are well-formed).
std::string Utf16Le(const std::string& utf8) {
  std::string out;
  const auto unit = [&](std::uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t code = text::NextCodePoint(utf8, i);
    if (code >= 0x10000) {
      code -= 0x10000;
      unit(0xD800 + (code >> 10));
      unit(0xDC00 + (code & 0x3FF));
    } else {
      unit(code);
    }
  }
  return out;
}

void Solve(double u) {
  double alpha = -1;
  const int status = inverse_involute_solve(u, &alpha);
  std::printf("solve %s %d %s\n", Bits(u).c_str(), status, Bits(alpha).c_str());
}

void Involute(double alpha) {
  std::printf("involute %s %s\n", Bits(alpha).c_str(),
              Bits(inverse_involute_involute(alpha)).c_str());
}

void Precise(double u) {
  inverse_involute_root root{-1, -1};
  const int status = inverse_involute_precise(u, &root);
  std::printf("precise %s %d %s %s\n", Bits(u).c_str(), status, Bits(root.radians).c_str(),
              Bits(root.degrees).c_str());
}

// WIDE is the text as a VBA String holds it, when it is not simply TEXT in UTF-16.
void Text(const std::string& text, const std::string& wide = {}) {
  char buffer[INVERSE_INVOLUTE_TEXT_SIZE];
  const int status =
      inverse_involute_solve_text(text.data(), text.size(), buffer, sizeof(buffer), nullptr);
  double value = -1;
  const bool number =
      inverse_involute_text_value(text.data(), text.size(), &value) == INVERSE_INVOLUTE_SOLVED;
  double alpha = 0;
  if (number) {
    inverse_involute_solve(value, &alpha);
  }
  std::printf("text %s %s %d %s %s %d %s\n", HexBytes(text).c_str(),
              HexBytes(wide.empty() ? Utf16Le(text) : wide).c_str(), status,
              HexBytes(buffer).c_str(), Bits(alpha).c_str(), number ? 0 : 1, Bits(value).c_str());
}

// The text in full-width forms, as a Chinese input method types it.
std::string FullWidth(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E') {
      text::AppendUtf8(out, 0xFF00U + static_cast<unsigned char>(c) - 0x20U);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

int main() {
  std::mt19937_64 random(kSeed);
  std::uniform_real_distribution<double> exponent(-8.0, std::log10(572956.22));
  std::vector<double> values;
  for (int i = 0; i < kSolves - 20; ++i) {
    values.push_back(std::pow(10.0, exponent(random)));
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (const double u : {0.00000001,
                         572956.22,
                         std::nextafter(0.00000001, 0.0),
                         std::nextafter(572956.22, inf),
                         std::nextafter(0.00000001, 1.0),
                         std::nextafter(572956.22, 0.0),
                         0.02734,
                         1.0,
                         0.0,
                         -0.0,
                         -0.02734,
                         -inf,
                         inf,
                         std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::denorm_min(),
                         std::numeric_limits<double>::max(),
                         1e-12,
                         1e300,
                         572956.23,
                         0.00000000999}) {
    values.push_back(u);
  }
  for (const double u : values) {
    Solve(u);
    Precise(u);
  }
  // The precise solve's ways and their edges: 2^-24 and 2^6 bound the table.
  std::uniform_real_distribution<double> binade(-30.0, 60.0);
  for (int i = 0; i < 2000; ++i) {
    Precise(std::exp2(binade(random)));
  }
  for (const double u : {0x1p-24, 0x1p6, 0x1p53, 0x1p-1074, 0x1p-1022, 0x1p-130}) {
    Precise(std::nextafter(u, 0.0));
    Precise(u);
    Precise(std::nextafter(u, inf));
  }

  // The angles just solved, and angles of every size and sign.
  std::uniform_real_distribution<double> angle(-720.0, 720.0);
  for (const double u : values) {
    double alpha = 0;
    if (inverse_involute_solve(u, &alpha) == INVERSE_INVOLUTE_SOLVED) {
      Involute(alpha);
    }
  }
  for (int i = 0; i < 2000; ++i) {
    Involute(angle(random));
  }
  for (const double alpha : {0.0, -0.0, 90.0, 89.9999, 1e-300, 1e10, 1e300, -1e300, inf, -inf,
                             std::numeric_limits<double>::quiet_NaN()}) {
    Involute(alpha);
  }

  // Texts: values written with 17 digits and fewer, in full-width forms, with blanks around.
  char text[64];
  for (int i = 0; i < kTexts; ++i) {
    const double u = values[static_cast<std::size_t>(i)];
    std::snprintf(text, sizeof(text), "%.*g", 1 + i % 17, u);
    switch (i % 4) {
      case 0:
        Text(text);
        break;
      case 1:
        Text(FullWidth(text));
        break;
      case 2:
        Text(std::string(" \t") + text + "\xE3\x80\x80");  // U+3000 after
        break;
      default:
        Text(std::string(text) + "e0");
        break;
    }
  }
  for (const char* t : {"0.02734",
                        "1E-2",
                        "572956.22",
                        "572956.23",
                        "0",
                        "-1",
                        "+0.5",
                        ".5",
                        "5.",
                        "1e400",
                        "1e-400",
                        "-1e400",
                        "",
                        " ",
                        "abc",
                        "1.2.3",
                        "1,000",
                        "0x1A",
                        "inf",
                        "nan",
                        "1e",
                        "--1",
                        "\xEF\xBC\x91\xE3\x80\x80\xEF\xBC\x92",
                        "\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x90\xEF\xBC\x92"
                        "\xEF\xBC\x97\xEF\xBC\x93\xEF\xBC\x94",
                        "\xF0\x9F\x98\x80",
                        "1\xF0\x9F\x98\x80",
                        "\xEF\xBF\xBD"}) {
    Text(t);
  }
  // A lone surrogate, which no UTF-8 can hold: it reads as U+FFFD.
  Text("1\xEF\xBF\xBD", std::string("1\0\0\xD8", 4));
  Text(
      "\xEF\xBF\xBD"
      "2",
      std::string("\0\xDC"
                  "2\0",
                  4));
  return 0;
}
