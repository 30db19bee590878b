// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 form window's services: its event pump and message boxes, and the backend's
// MakeForm.
#include <windows.h>

#include <cstring>
#include <string>

#include "form_window.h"
#include "message_dispatch.h"
#include "platform/backend.h"
#include "wide_text.h"

namespace platform {
namespace {

constexpr int kClipboardRetries = 10;
constexpr DWORD kClipboardRetryMilliseconds = 20;

// The system's own words for an error code, in the user's language.
std::wstring SystemErrorText(DWORD error) {
  LPWSTR buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
    text.pop_back();
  }
  if (text.empty()) {
    text = L"Error " + std::to_wstring(error);
  }
  return text;
}

}  // namespace

std::unique_ptr<FormCore> backend::MakeForm(const FormSpec& spec) {
  auto form = std::make_unique<win32::FormWindow>(spec);
  if (form->Handle() != nullptr) {
    return form;
  }
  // Without its window the program has nothing to show; say why instead of running on unseen.
  const DWORD error = form->CreationError();
  form.reset();
  MessageBoxW(nullptr, SystemErrorText(error).c_str(),
              win32::ToWide(spec.application_title).c_str(), MB_OK | MB_ICONERROR);
  return nullptr;
}

namespace win32 {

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

}  // namespace win32
}  // namespace platform
