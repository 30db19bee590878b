// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's part of the services of platform.h on Win32.
#include <windows.h>

#include <string>

#include "form_window.h"
#include "message_dispatch.h"
#include "platform/backend.h"
#include "wide_text.h"

namespace platform::backend {
namespace {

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

std::unique_ptr<FormCore> MakeForm(const FormSpec& spec) {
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

void ProcessPendingEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (msg.message == WM_QUIT) {
      // Left for the event loop that owns the program.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    win32::Dispatch(msg);
  }
}

void RunMessageBox(FormCore* owner, std::string_view text, MessageKind kind,
                   std::string_view title) {
  // Every form of this backend is a Win32 window.
  const auto* window = static_cast<win32::FormWindow*>(owner);
  const UINT icon = kind == MessageKind::Warning ? MB_ICONEXCLAMATION : MB_ICONINFORMATION;
  // The box draws CR LF as a line break, so the text goes in as it is.
  MessageBoxW(window != nullptr ? window->Handle() : nullptr, win32::ToWide(text).c_str(),
              win32::ToWide(title).c_str(), MB_OK | icon);
}

}  // namespace platform::backend
