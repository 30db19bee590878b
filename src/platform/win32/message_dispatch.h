// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

namespace platform::win32 {

// Hands one message to its window, letting the dialog manager of its top-level window see it
// first: Tab, Enter, Esc and Alt+letter work in the form and in message boxes alike.
void Dispatch(MSG& msg);

}  // namespace platform::win32
