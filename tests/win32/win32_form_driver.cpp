// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32_form_driver.h"

#include <array>

#include "platform/win32/message_dispatch.h"
#include "platform/win32/wide_text.h"

namespace {

constexpr wchar_t kCaption[] = L"Orvenda\\反渐开线函数";
constexpr int kIdleRounds = 3;
constexpr int kActivationRounds = 40;
constexpr DWORD kIdleWaitMilliseconds = 15;
// Everything but timers, which the message box closer keeps firing.
constexpr UINT kBusyQueue = QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE;
constexpr LPARAM kAltDown = LPARAM{1} << 29;
constexpr LPARAM kExtendedKey = LPARAM{1} << 24;
constexpr BYTE kKeyDown = 0x80;

struct FormSearch {
  HWND found = nullptr;
};

BOOL CALLBACK FindCalculator(HWND window, LPARAM search) {
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, static_cast<int>(std::size(caption)));
  if (IsWindowVisible(window) && std::wstring_view(caption) == kCaption) {
    reinterpret_cast<FormSearch*>(search)->found = window;
    return FALSE;
  }
  return TRUE;
}

LPARAM KeyData(WORD key, bool up, bool extended = false) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  LPARAM data = static_cast<LPARAM>(1 | (scan << 16) | (extended ? kExtendedKey : 0));
  if (up) {
    data |= static_cast<LPARAM>(3U << 30);
  }
  return data;
}

}  // namespace

Win32FormDriver::Win32FormDriver() : form_(platform::Open(FormInv::Layout(), FormInv::Create)) {
  FormSearch search;
  EnumThreadWindows(GetCurrentThreadId(), &FindCalculator, reinterpret_cast<LPARAM>(&search));
  window_ = search.found;
  for (HWND child = window_ != nullptr ? GetWindow(window_, GW_CHILD) : nullptr; child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children_.push_back(child);
  }
  Settle();
  // The window manager activates a new window a moment after it is mapped; until then no
  // window of this thread has the keyboard focus.
  for (int round = 0; round < kActivationRounds && window_ != nullptr &&
                      (GetForegroundWindow() != window_ || GetFocus() == nullptr);
       ++round) {
    Settle();
  }
}

Win32FormDriver::~Win32FormDriver() {
  form_.reset();
  Settle();
}

HWND Win32FormDriver::Handle(Control control) const {
  const auto index = static_cast<std::size_t>(control);
  return index < children_.size() ? children_[index] : nullptr;
}

std::wstring Win32FormDriver::Text(Control control) const {
  return platform::win32::WindowText(Handle(control));
}

std::optional<Win32FormDriver::Control> Win32FormDriver::Focused() const {
  HWND focus = GetFocus();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i] == focus) {
      return static_cast<Control>(i);
    }
  }
  return std::nullopt;
}

std::pair<int, int> Win32FormDriver::Selection(Control control) const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Handle(control), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

void Win32FormDriver::Post(HWND target, UINT message, WPARAM wparam, LPARAM lparam) {
  PostMessageW(target, message, wparam, lparam);
}

void Win32FormDriver::TypeInto(Control edit, std::wstring_view text) {
  if (Focused() != edit) {
    Click(edit);
  }
  // The selection a user makes by dragging over the text.
  SendMessageW(Handle(edit), EM_SETSEL, 0, -1);
  if (text.empty()) {
    Key(VK_BACK);
    return;
  }
  for (const wchar_t unit : text) {
    Post(GetFocus(), WM_CHAR, unit, 1);
  }
  Settle();
}

void Win32FormDriver::Key(WORD key, bool extended) {
  HWND target = GetFocus();
  Post(target, WM_KEYDOWN, key, KeyData(key, false, extended));
  Post(target, WM_KEYUP, key, KeyData(key, true, extended));
  Settle();
}

void Win32FormDriver::ShiftKey(WORD key) { KeyWith(VK_SHIFT, key); }

void Win32FormDriver::ControlKey(WORD key) { KeyWith(VK_CONTROL, key); }

// The dialog manager, the controls and the translation into characters ask the thread's key state
// whether a modifier is down.
void Win32FormDriver::KeyWith(BYTE modifier, WORD key) {
  std::array<BYTE, 256> state{};
  GetKeyboardState(state.data());
  state[modifier] = kKeyDown;
  SetKeyboardState(state.data());
  Key(key);
  state[modifier] = 0;
  SetKeyboardState(state.data());
}

void Win32FormDriver::AltKey(wchar_t letter) {
  HWND target = GetFocus();
  const auto key = static_cast<WORD>(VkKeyScanW(letter) & 0xFF);
  // TranslateMessage turns the key into WM_SYSCHAR, which the dialog manager matches against
  // the "&" captions.
  Post(target, WM_SYSKEYDOWN, key, KeyData(key, false) | kAltDown);
  Post(target, WM_SYSKEYUP, key, KeyData(key, true) | kAltDown);
  Settle();
}

LPARAM Win32FormDriver::PressMouse(HWND target) {
  RECT client{};
  GetClientRect(target, &client);
  const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
  Post(target, WM_MOUSEMOVE, 0, centre);
  Post(target, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  return centre;
}

void Win32FormDriver::Click(Control control) {
  HWND target = Handle(control);
  const LPARAM centre = PressMouse(target);
  Settle();
  Post(target, WM_LBUTTONUP, 0, centre);
  Settle();
}

void Win32FormDriver::QuickClick(Control control) {
  HWND target = Handle(control);
  const LPARAM centre = PressMouse(target);
  // Only the press is handled here; the form's focus delivery is then queued ahead of the release,
  // as it is ahead of real input, which comes after posted messages.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    const bool press = msg.message == WM_LBUTTONDOWN;
    platform::win32::Dispatch(msg);
    if (press) {
      break;
    }
  }
  Post(target, WM_LBUTTONUP, 0, centre);
  Settle();
}

void Win32FormDriver::Settle() {
  for (int idle = 0; idle < kIdleRounds;) {
    const bool busy = HIWORD(GetQueueStatus(kBusyQueue)) != 0;
    // As the program's event loop does: focus events arrive only through the form's own posted
    // message, not through an extra PumpEvents of the test.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      platform::win32::Dispatch(msg);
    }
    if (busy) {
      idle = 0;
    } else {
      ++idle;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, kIdleWaitMilliseconds, kBusyQueue);
    }
  }
}
