// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 form window's copy to the system clipboard.
#include <windows.h>

#include <cstring>
#include <string>

#include "form_window.h"
#include "wide_text.h"

namespace platform::win32 {
namespace {

constexpr int kClipboardRetries = 10;
constexpr DWORD kClipboardRetryMilliseconds = 20;

}  // namespace

// As UTF-16 text, the clipboard's own format; the system makes the other text formats from it.
// Another program may hold the clipboard open for a moment (one reading it, or Wine bringing the
// X clipboard over), so opening it is tried a few times.
void FormWindow::PutOnClipboard(std::string_view text) {
  const std::wstring wide = ToWide(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) {
    return;
  }
  if (void* locked = GlobalLock(memory); locked != nullptr) {
    std::memcpy(locked, wide.c_str(), bytes);
    GlobalUnlock(memory);
    bool open = OpenClipboard(window_) != FALSE;
    for (int retry = 0; !open && retry < kClipboardRetries; ++retry) {
      Sleep(kClipboardRetryMilliseconds);
      open = OpenClipboard(window_) != FALSE;
    }
    if (open) {
      EmptyClipboard();
      if (SetClipboardData(CF_UNICODETEXT, memory) != nullptr) {
        memory = nullptr;  // the clipboard owns it now
      }
      CloseClipboard();
    }
  }
  if (memory != nullptr) {
    GlobalFree(memory);
  }
}

}  // namespace platform::win32
