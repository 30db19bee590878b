// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Waits for a message box on the Wine desktop and writes it, as another program sees it, as one
// line of JSON: its title, its text and its buttons (id and label, in the labels' own language).
// Given a button id, it then presses that button, as a click would. The installer test runs it
// inside the installer's Wine prefix.
//
//   message_box_probe SECONDS [BUTTON_ID]
//
// Exit code 0 once a box was found (and the button pressed), 1 when none came in time.
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr int kMessageTextId = 0xFFFF;  // the static that holds a message box's text
constexpr DWORD kPollMilliseconds = 100;
constexpr int kMillisecondsPerSecond = 1000;

std::string ToUtf8(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::string Json(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", c);
      quoted += escaped.data();
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  std::array<wchar_t, 64> name{};
  GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return name.data();
}

struct Box {
  HWND window = nullptr;
  std::vector<std::pair<int, std::wstring>> buttons;
  bool holds_a_dialog = false;  // an installer's own window holds its page, a dialog
};

BOOL CALLBACK InspectChild(HWND child, LPARAM box_address) {
  auto& box = *reinterpret_cast<Box*>(box_address);
  if (GetParent(child) != box.window) {
    return TRUE;
  }
  const std::wstring child_class = ClassOf(child);
  if (CompareStringOrdinal(child_class.c_str(), -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
    box.buttons.emplace_back(GetDlgCtrlID(child), TextOf(child));
  } else if (child_class == kDialogClass) {
    box.holds_a_dialog = true;
  }
  return TRUE;
}

BOOL CALLBACK CollectBox(HWND window, LPARAM boxes_address) {
  if (IsWindowVisible(window) && ClassOf(window) == kDialogClass &&
      GetDlgItem(window, kMessageTextId) != nullptr) {
    Box box{.window = window};
    EnumChildWindows(window, InspectChild, reinterpret_cast<LPARAM>(&box));
    if (!box.holds_a_dialog && !box.buttons.empty()) {
      reinterpret_cast<std::vector<Box>*>(boxes_address)->push_back(box);
    }
  }
  return TRUE;
}

std::string Describe(const Box& box) {
  std::string json = "{\"title\":" + Json(ToUtf8(TextOf(box.window))) +
                     ",\"text\":" + Json(ToUtf8(TextOf(GetDlgItem(box.window, kMessageTextId)))) +
                     ",\"buttons\":[";
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    json += i == 0 ? "[" : ",[";
    json += std::to_string(box.buttons[i].first) + "," + Json(ToUtf8(box.buttons[i].second)) + "]";
  }
  return json + "]}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: message_box_probe SECONDS [BUTTON_ID]\n", stderr);
    return 2;
  }
  const DWORD deadline =
      GetTickCount() + static_cast<DWORD>(std::atoi(argv[1]) * kMillisecondsPerSecond);
  const int press = argc > 2 ? std::atoi(argv[2]) : 0;
  std::vector<Box> boxes;
  while (EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&boxes)), boxes.empty()) {
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) {
      return 1;
    }
    Sleep(kPollMilliseconds);
  }
  const Box& box = boxes.front();
  std::printf("%s\n", Describe(box).c_str());
  std::fflush(stdout);
  if (press != 0) {
    // What a click on the button sends its dialog.
    PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(press, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box.window, press)));
  }
  return 0;
}
