// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "message_box_closer.h"

#include <algorithm>
#include <cwchar>

#include "platform/win32/wide_text.h"

namespace {

// Polls the current thread for visible message boxes, records what each one shows and dismisses it
// with a posted Enter. A timer on a message-only window leads through WindowProc to Poll, which
// gathers candidate dialogs and hands the new ones to Read. Results collect in seen_ until Take
// empties it, while closing_ remembers handles already dealt with so that no box is recorded
// twice. The timer runs only while the thread dispatches messages, so the closer must be created
// on the thread that shows the boxes.
constexpr wchar_t kCloserClass[] = L"Win32TestMessageBoxCloser";
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kPollMilliseconds = 40;
constexpr int kMessageTextId = 0xFFFF;  // the static that holds a message box's text

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

struct BoxSearch {
  std::vector<HWND> found;
};

BOOL CALLBACK CollectBoxes(HWND window, LPARAM search) {
  if (IsWindowVisible(window) && ClassOf(window) == kDialogClass) {
    reinterpret_cast<BoxSearch*>(search)->found.push_back(window);
  }
  return TRUE;
}

struct BoxContents {
  SeenMessage::Icon icon = SeenMessage::Icon::None;
  int buttons = 0;
  bool has_ok = false;
};

// Called for each descendant of the box, adding to one BoxContents. Returning TRUE keeps the
// enumeration going, so the button count covers the whole box.
BOOL CALLBACK InspectChild(HWND child, LPARAM contents_address) {
  auto& contents = *reinterpret_cast<BoxContents*>(contents_address);
  const std::wstring child_class = ClassOf(child);
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  if (_wcsicmp(child_class.c_str(), L"Button") == 0) {
    ++contents.buttons;
    contents.has_ok = contents.has_ok || GetDlgCtrlID(child) == IDOK;
  } else if (_wcsicmp(child_class.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    // System icons are shared, so loading one again gives the same handle and comparing handles is
    // enough.
    if (icon == LoadIconW(nullptr, IDI_EXCLAMATION)) {
      contents.icon = SeenMessage::Icon::Warning;
    } else if (icon == LoadIconW(nullptr, IDI_INFORMATION)) {
      contents.icon = SeenMessage::Icon::Information;
    } else if (icon == LoadIconW(nullptr, IDI_ERROR)) {
      contents.icon = SeenMessage::Icon::Error;
    } else {
      contents.icon = SeenMessage::Icon::Other;
    }
  }
  return TRUE;
}

const char* IconName(SeenMessage::Icon icon) {
  switch (icon) {
    case SeenMessage::Icon::None:
      return "no icon";
    case SeenMessage::Icon::Warning:
      return "warning";
    case SeenMessage::Icon::Information:
      return "information";
    case SeenMessage::Icon::Error:
      return "error";
    case SeenMessage::Icon::Other:
      break;
  }
  return "other icon";
}

// Builds the lParam a real keystroke carries: repeat count 1, scan code from bit 16, and on
// release the top two bits for "was down" and "going up". With scan code 0x1C, the press is
// 0x001C0001 and the release 0xC01C0001.
void PressKey(HWND target, WORD key) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | (3U << 30)));
}

}  // namespace

std::string Describe(const std::vector<SeenMessage>& messages) {
  if (messages.empty()) {
    return "no message box";
  }
  std::string out;
  for (const SeenMessage& m : messages) {
    out += '[';
    out += platform::win32::ToUtf8(m.title);
    out += " | ";
    out += platform::win32::ToUtf8(m.text);
    out += " | ";
    out += IconName(m.icon);
    out += m.ok_only ? " | OK] " : " | not OK only] ";
  }
  return out;
}

MessageBoxCloser::MessageBoxCloser() {
  WNDCLASSEXW closer_class{};
  closer_class.cbSize = sizeof(closer_class);
  closer_class.lpfnWndProc = &MessageBoxCloser::WindowProc;
  closer_class.hInstance = GetModuleHandleW(nullptr);
  closer_class.lpszClassName = kCloserClass;
  // A later closer in the same process finds the class already registered; the result is ignored
  // because the window needs only the class name.
  RegisterClassExW(&closer_class);
  window_ = CreateWindowExW(0, kCloserClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // Set before the timer starts, so that every tick can find its closer.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetTimer(window_, kTimerId, kPollMilliseconds, nullptr);
}

MessageBoxCloser::~MessageBoxCloser() {
  if (window_ != nullptr) {
    KillTimer(window_, kTimerId);
    DestroyWindow(window_);
  }
}

std::vector<SeenMessage> MessageBoxCloser::Take() {
  std::vector<SeenMessage> taken;
  // Swapping leaves seen_ empty, so the next call returns only boxes read after this one.
  taken.swap(seen_);
  return taken;
}

LRESULT CALLBACK MessageBoxCloser::WindowProc(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  if (message == WM_TIMER) {
    if (auto* closer =
            reinterpret_cast<MessageBoxCloser*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      closer->Poll();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void MessageBoxCloser::Poll() {
  // Windows may reuse a handle once its window is gone; a stale entry would make a new box with
  // that handle go unread.
  std::erase_if(closing_, [](HWND box) { return !IsWindow(box); });
  BoxSearch search;
  EnumThreadWindows(GetCurrentThreadId(), &CollectBoxes, reinterpret_cast<LPARAM>(&search));
  for (HWND box : search.found) {
    // Enter is only posted, so a box can still be open at the next tick; without this test it
    // would be read and sent Enter again.
    if (std::find(closing_.begin(), closing_.end(), box) == closing_.end()) {
      Read(box);
    }
  }
}

void MessageBoxCloser::Read(HWND box) {
  if (fail_on_message_) {
    // Ends the process before anything is recorded, so the exit code is the only trace of the box.
    ExitProcess(kExitOnMessage);
  }
  BoxContents contents;
  EnumChildWindows(box, &InspectChild, reinterpret_cast<LPARAM>(&contents));
  SeenMessage seen;
  seen.title = platform::win32::WindowText(box);
  if (HWND text = GetDlgItem(box, kMessageTextId)) {
    seen.text = platform::win32::WindowText(text);
  }
  seen.icon = contents.icon;
  // Needs both: OK with Cancel counts two buttons and gives false, as does a single button with
  // another ID.
  seen.ok_only = contents.buttons == 1 && contents.has_ok;
  seen_.push_back(std::move(seen));
  closing_.push_back(box);

  // Enter on the box's focused button, as a user closes it.
  HWND focus = GetFocus();
  PressKey(focus != nullptr && IsChild(box, focus) ? focus : box, VK_RETURN);
}
