// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "message_dispatch.h"

namespace platform::win32 {

// Passes a message on by one route only: what IsDialogMessageW has processed must not be
// translated or dispatched again.
void Dispatch(MSG& msg) {
  if (msg.hwnd != nullptr) {
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    if (root != nullptr && IsDialogMessageW(root, &msg) != FALSE) {
      return;
    }
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace platform::win32
