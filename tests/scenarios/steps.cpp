// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "steps.h"

namespace scenario {

void Play(Driver& driver, std::span<const Step> steps) {
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::Type:
        driver.Type(step.text);
        break;
      case Step::Kind::Character:
        driver.TypeCharacter(step.text);
        break;
      case Step::Kind::Press:
        driver.Press(step.key);
        break;
      case Step::Kind::Alt:
        driver.Alt(step.letter);
        break;
      case Step::Kind::Click:
        driver.Click(step.control);
        break;
      case Step::Kind::QuickClick:
        driver.QuickClick(step.control);
        break;
      case Step::Kind::CloseBox:
        driver.CloseBox();
        break;
    }
  }
}

}  // namespace scenario
