// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "endings.h"

#include "monkey.h"

namespace scenario {
namespace {

std::vector<EndingCase> Build() {
  const Step enter = Press(Key::Enter);
  const Step escape = Press(Key::Escape);
  return {
      {"Esc", {escape}, Ending::Ended},
      // Esc presses Exit without moving the focus, so no check runs on the bad input.
      {"Esc with letters in the input", {Type("abc"), escape}, Ending::Ended},
      {"Esc after a result", {enter, escape}, Ending::Ended},
      {"click on Exit", {ClickOn(Control::Command2)}, Ending::Ended},
      {"Alt X", {Alt('x')}, Ending::Ended},
      {"the close box", {CloseBox()}, Ending::Ended},
      {"quick click on Exit", {QuickClickOn(Control::Command2)}, Ending::Ended},
      // A number out of range passes the check as the focus leaves the box: Exit goes ahead.
      {"quick click on Exit with a number out of range",
       {enter, Type("0"), QuickClickOn(Control::Command2)},
       Ending::Ended},
      // The check as the focus leaves the box has returned before the click: it warns, and the
      // click it interrupted is dropped.
      {"quick click on Exit with letters",
       {enter, Type("abc"), QuickClickOn(Control::Command2)},
       Ending::ShowedMessage},
      {"click on Exit with letters",
       {Type("abc"), ClickOn(Control::Command2)},
       Ending::ShowedMessage},
      // The control case: a window left alone keeps running.
      {"nothing pressed", {}, Ending::KeptRunning},
  };
}

}  // namespace

const std::vector<EndingCase>& AllEndings() {
  static const std::vector<EndingCase> all = Build();
  return all;
}

const EndingCase* FindEnding(std::string_view name) {
  for (const EndingCase& ending : AllEndings()) {
    if (ending.name == name) {
      return &ending;
    }
  }
  return nullptr;
}

bool IsEndingName(std::string_view name) {
  return FindEnding(name) != nullptr || monkey::IsEndingName(name);
}

bool PlayEnding(Driver& driver, std::string_view name) {
  if (const EndingCase* ending = FindEnding(name)) {
    Play(driver, ending->steps);
    return true;
  }
  return monkey::PlayEnding(driver, name);
}

}  // namespace scenario
