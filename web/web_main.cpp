// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's WebAssembly module for the web page (app.js): the window itself, FormInv on
// the browser backend (src/platform/web), and beside it the C library's precise solve and the
// command line's batch for the page's column of values. Plain C++: the functions below are
// exported by name (web/CMakeLists.txt).
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/batch.h"
#include "form_inv.h"
#include "inverse_involute.h"
#include "platform/platform.h"

namespace {

std::unique_ptr<platform::OpenForm> the_form;

// The column's answers: one line a value, and the batch's notes on the refused ones.
std::string column_out;
std::string column_notes;

std::array<char, INVERSE_INVOLUTE_TEXT_SIZE> precise_text{};

// The header's warnings, in the order web_warning numbers them.
constexpr std::array<std::string_view, 3> kWarnings = {
    INVERSE_INVOLUTE_NOT_A_NUMBER_WARNING,
    INVERSE_INVOLUTE_OUT_OF_RANGE_WARNING,
    INVERSE_INVOLUTE_PRECISE_OUT_OF_RANGE_WARNING,
};

}  // namespace

extern "C" {

// Opens the window in the page; the page's script has bound its controls (Module.form).
int web_start() {
  the_form = platform::Open(FormInv::Layout(), FormInv::Create);
  return the_form ? 1 : 0;
}

// The precise solve's text for a text typed into the input box (UTF-8, length bytes), with its
// status: the degrees with 17 significant digits, or the warning that refuses the text.
const char* web_precise_text(const char* text, std::size_t length, int* status) {
  *status = inverse_involute_precise_text(text, length, precise_text.data(), precise_text.size(),
                                          nullptr);
  return precise_text.data();
}

// Solves a column of values, one a line, as the command line's batch does; 1 when every value
// was solved. The answers are web_column_out's, the notes web_column_notes'.
int web_solve_column(const char* text, std::size_t length, int precise) {
  std::istringstream in(std::string(text, length));
  std::ostringstream out;
  std::ostringstream notes;
  const int status = cli::SolveLines(in, cli::Output{.precise = precise != 0}, out, notes);
  column_out = out.str();
  column_notes = notes.str();
  return status == cli::kExitSolved ? 1 : 0;
}

const char* web_column_out() { return column_out.c_str(); }
const char* web_column_notes() { return column_notes.c_str(); }

// The header's warning number `which` (0 not a number, 1 out of the window's range, 2 out of the
// precise solve's), for the page's English gloss of the warning it shows.
const char* web_warning(int which) { return kWarnings.at(static_cast<std::size_t>(which)).data(); }
}
