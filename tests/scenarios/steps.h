// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a user does, one step at a time, written as data so every driver plays the same steps.
#include <span>
#include <string_view>

#include "driver.h"

namespace scenario {

struct Step {
  enum class Kind { Type, Character, Press, Alt, Click, QuickClick, CloseBox };
  Kind kind = Kind::Press;
  std::string_view text;  // Type: the whole new input; Character: what is typed
  Key key = Key::Enter;
  char letter = 0;
  Control control = Control::Text1;
};

constexpr Step Type(std::string_view text) { return {.kind = Step::Kind::Type, .text = text}; }
constexpr Step TypeCharacter(std::string_view c) {
  return {.kind = Step::Kind::Character, .text = c};
}
constexpr Step Press(Key key) { return {.kind = Step::Kind::Press, .key = key}; }
constexpr Step Alt(char letter) { return {.kind = Step::Kind::Alt, .letter = letter}; }
constexpr Step ClickOn(Control control) { return {.kind = Step::Kind::Click, .control = control}; }
constexpr Step QuickClickOn(Control control) {
  return {.kind = Step::Kind::QuickClick, .control = control};
}
constexpr Step CloseBox() { return {.kind = Step::Kind::CloseBox}; }

void Play(Driver& driver, std::span<const Step> steps);

}  // namespace scenario
