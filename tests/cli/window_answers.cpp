// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator window's own answers, for the batch's tests to compare with: each line of
// standard input is typed into Text1 and Enter is pressed, on the toolkit in memory; the line
// written back is the result box's text, a tab, and the warning shown, if any (its lines joined
// by a space).
#include <iostream>
#include <string>

#include "fake_window.h"
#include "form_inv.h"

namespace {

constexpr platform::ControlIndex Index(FormInv::Control control) {
  return static_cast<platform::ControlIndex>(control);
}

std::string OneLine(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool line_break = text.compare(i, 2, "\r\n") == 0;
    line += line_break ? ' ' : text[i];
    i += line_break ? 1 : 0;
  }
  return line;
}

}  // namespace

int main() {
  FakeWindow window(FormInv::Layout());
  window.AttachEvents(FormInv::Create(window));
  window.Start();
  window.Settle();
  std::string line;
  while (std::getline(std::cin, line)) {
    window.boxes.clear();
    window.Type(Index(FormInv::Control::Text1), line);
    window.Enter();
    window.Settle();
    std::cout << window.Text(Index(FormInv::Control::Text2)) << '\t'
              << (window.boxes.empty() ? std::string() : OneLine(window.boxes.front().text))
              << '\n';
  }
  return 0;
}
