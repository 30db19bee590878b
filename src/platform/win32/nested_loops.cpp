// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the Win32 form window runs other handlers inside its own: the event pump and message
// boxes.
#include <windows.h>

#include "form_window.h"
#include "message_dispatch.h"
#include "wide_text.h"

namespace platform::win32 {

// Posted, sent and paint messages; keyboard and mouse input stay queued for the event loop (see
// FormCore::ProcessPendingEvents).
void FormWindow::ProcessPendingEvents() {
  constexpr UINT kAllButInput = PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, kAllButInput) != FALSE) {
    if (msg.message == WM_QUIT) {
      // Left for the event loop that owns the program.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    Dispatch(msg);
  }
}

void FormWindow::RunMessageBox(std::string_view text, MessageKind kind, std::string_view title) {
  const UINT icon = kind == MessageKind::Warning ? MB_ICONEXCLAMATION : MB_ICONINFORMATION;
  // The box draws CR LF as a line break, so the text goes in as it is.
  MessageBoxW(window_, ToWide(text).c_str(), ToWide(title).c_str(), MB_OK | icon);
}

}  // namespace platform::win32
