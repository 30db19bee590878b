// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "batch.h"

#include <cstddef>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "angle_text.h"
#include "calculator/calculator.h"
#include "report_text.h"

namespace cli {
namespace {

constexpr std::string_view kProgramName = INVCALC_PROGRAM_NAME;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A message box's lines, joined by a space, for a one-line report.
std::string OneLine(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message.substr(i, 2) == "\r\n") {
      line += ' ';
      ++i;
    } else {
      line += message[i];
    }
  }
  return line;
}

}  // namespace

void Batch::WriteAnswer(std::string_view text, Place place, long long number) {
  if (output_.involute) {
    // The line a solved value gets, or the warning of a refused one.
    const calculator::InvoluteAnswer answer = calculator::InvoluteForText(text);
    WriteLine(text, place, number, answer.outcome == calculator::Outcome::kSolved,
              calculator::TextOf(answer));
    return;
  }
  if (!output_.precise) {
    Write(text, place, number, calculator::AnswerForText(text, calculator::Method::kWindow));
    return;
  }
  held_.push_back({std::string(text), place, number});
  if (held_.size() == kChunk) {
    Flush();
  }
}

void Batch::Flush() {
  if (held_.empty()) {
    return;
  }
  // What AnswerForText(text, kPrecise) gives each, the solve an array at a time: a text that is
  // no number is NaN to the solve, which no text reads as, and it answers NaN as not a number.
  std::vector<double> u;
  u.reserve(held_.size());
  for (const Held& h : held_) {
    u.push_back(calculator::NumberIn(h.text).value_or(std::numeric_limits<double>::quiet_NaN()));
  }
  std::vector<double> degrees(u.size());
  std::vector<double> radians(u.size());
  std::vector<calculator::Outcome> outcomes(u.size());
  calculator::PreciseAnswersFor(u, degrees, radians, outcomes);
  for (std::size_t i = 0; i < held_.size(); ++i) {
    Write(held_[i].text, held_[i].place, held_[i].number,
          {.outcome = outcomes[i],
           .method = calculator::Method::kPrecise,
           .degrees = degrees[i],
           .radians = radians[i]});
  }
  held_.clear();
}

void Batch::Write(std::string_view text, Place place, long long number,
                  const calculator::Answer& answer) {
  const bool solved = answer.outcome == calculator::Outcome::kSolved;
  std::string shown = calculator::TextOf(answer);
  if (solved && output_.dms) {
    shown += '\t';
    shown += DegreesMinutesSeconds(answer.degrees);
  }
  WriteLine(text, place, number, solved, shown);
}

void Batch::WriteLine(std::string_view text, Place place, long long number, bool solved,
                      std::string_view shown) {
  if (solved) {
    out_ << shown << '\n';
    return;
  }
  refused_ = true;
  out_ << '\n';
  // One write, so that the line stays whole on an unbuffered stream.
  std::string report(kProgramName);
  report += ": ";
  report += place == Place::Argument ? "argument " : "line ";
  report += std::to_string(number);
  report += ' ';
  report += QuotedForReport(text);
  report += ": ";
  report += OneLine(shown);
  report += '\n';
  err_ << report;
}

int SolveArguments(std::span<const Value> values, Output output, std::ostream& out,
                   std::ostream& err) {
  Batch batch(out, err, output);
  for (const Value& value : values) {
    batch.WriteAnswer(value.text, Batch::Place::Argument, value.position);
  }
  batch.Flush();
  out.flush();
  return batch.ExitStatus();
}

int SolveLines(std::istream& in, Output output, std::ostream& out, std::ostream& err) {
  // Reading must not flush the output at every line; it is flushed below when input would wait,
  // so that a user typing values sees each answer.
  std::ostream* const tied = in.tie(nullptr);
  Batch batch(out, err, output);
  std::string line;
  long long number = 0;
  for (;;) {
    if (in.rdbuf()->in_avail() <= 0) {
      batch.Flush();
      out.flush();
    }
    if (!std::getline(in, line)) {
      break;
    }
    ++number;
    // A file saved as UTF-8 by a spreadsheet may begin with a byte order mark; it is no text,
    // and a file of nothing else is an empty column.
    if (number == 1 && line.starts_with(kByteOrderMark)) {
      line.erase(0, kByteOrderMark.size());
      if (line.empty() && in.eof()) {
        break;
      }
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    batch.WriteAnswer(line, Batch::Place::Line, number);
  }
  batch.Flush();
  out.flush();
  in.tie(tied);
  return batch.ExitStatus();
}

}  // namespace cli
