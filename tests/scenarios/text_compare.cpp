// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_compare.h"

#include <array>

namespace scenario {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    }
    if (text[i] == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  lines.push_back(line);
  return lines;
}

bool SameLines(std::string_view a, std::string_view b) { return Lines(a) == Lines(b); }

bool SameMessages(const std::vector<Message>& seen, const std::vector<Message>& expected) {
  if (seen.size() != expected.size()) {
    return false;
  }
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i].title != expected[i].title || !SameLines(seen[i].text, expected[i].text) ||
        seen[i].kind != expected[i].kind || seen[i].ok_only != expected[i].ok_only) {
      return false;
    }
  }
  return true;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string Describe(const std::vector<Message>& messages) {
  if (messages.empty()) {
    return "none";
  }
  std::string described;
  for (const Message& m : messages) {
    described += "[" + m.title + " | " + m.text + " | " +
                 (m.kind == platform::MessageKind::Warning ? "warning" : "information") +
                 (m.ok_only ? "" : " | not OK alone") + "]";
  }
  return described;
}

std::string NameOf(std::optional<Control> control) {
  constexpr std::array<std::string_view, 8> kNames = {"Label1", "Label2",   "Text1",    "Label3",
                                                      "Text2",  "Command1", "Command2", "Command3"};
  if (!control) {
    return "nothing";
  }
  return std::string(kNames.at(static_cast<std::size_t>(*control)));
}

}  // namespace scenario
