// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The boxes a user may see, as the Qt suites compare them.
#include "messages.h"
#include "qt_form_driver.h"

inline SeenMessage Seen(const scenario::Message& message) {
  return {QString::fromStdString(message.title), Shown(message.text),
          message.kind == platform::MessageKind::Warning ? QMessageBox::Warning
                                                         : QMessageBox::Information,
          message.ok_only};
}

inline SeenMessage NotNumericWarning() { return Seen(scenario::NotNumericWarning()); }
inline SeenMessage RangeWarning() { return Seen(scenario::RangeWarning()); }
inline SeenMessage AboutBox() { return Seen(scenario::AboutBox()); }
