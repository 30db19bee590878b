// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator.h"
#include "command_line.h"

namespace cli {

inline constexpr int kExitSolved = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// Writes one line on `out` per value, in order: the window's result, or with `precise` the
// correctly rounded angle with 17 significant digits (and, with dms, a tab and the angle in
// degrees, minutes and seconds), or with `involute` u for the angle in degrees, with up to 15
// significant digits as the result box writes them; or nothing for a refused value, which also gets
// one line on `err` naming its place, its text (quoted safely, report_text.h) and the warning.
// The precise values are solved kChunk at a time by the array solve: each is written when its
// chunk fills or at Flush, in order all the same.
class Batch {
 public:
  // Where a value came from, which its report names with its number.
  enum class Place { Argument, Line };

  // Values a precise chunk holds: enough that the array solve runs at its pace, few enough that
  // the chunk's texts take little memory.
  static constexpr std::size_t kChunk = 1024;

  Batch(std::ostream& out, std::ostream& err, Output output)
      : out_(out), err_(err), output_(output) {}

  void WriteAnswer(std::string_view text, Place place, long long number);
  // Writes the answers still held back (the precise chunk's).
  void Flush();
  // kExitSolved while every value written solved, else kExitRefused.
  [[nodiscard]] int ExitStatus() const { return refused_ ? kExitRefused : kExitSolved; }

 private:
  struct Held {
    std::string text;
    Place place;
    long long number;
  };

  void Write(std::string_view text, Place place, long long number,
             const calculator::Answer& answer);
  // The line a solved value gets (shown), or a refused one's empty line and report (shown is
  // its warning).
  void WriteLine(std::string_view text, Place place, long long number, bool solved,
                 std::string_view shown);

  std::ostream& out_;
  std::ostream& err_;
  Output output_;
  bool refused_ = false;
  std::vector<Held> held_;
};

int SolveArguments(std::span<const Value> values, Output output, std::ostream& out,
                   std::ostream& err);

// One value a line: LF or CR LF ends a line, and the last line needs no line end; a byte order
// mark before the first line is skipped, and an input of nothing else is empty. The input is
// streamed, a line at a time (the precise values a chunk at a time); every answer held back is
// written and `out` flushed whenever reading would wait.
int SolveLines(std::istream& in, Output output, std::ostream& out, std::ostream& err);

}  // namespace cli
