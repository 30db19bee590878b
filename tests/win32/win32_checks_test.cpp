// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// What only the Win32 program decides: the standard control classes, fonts made for the GB2312
// character set, the window icon, the executable's version block, the shipped program seen from
// outside, and what happens when the window cannot be created.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/wide_text.h"
#include "win32_driver.h"
#include "win32_form_driver.h"

namespace {

using Control = FormInv::Control;
using platform::win32::ToUtf8;
using platform::win32::ToWide;

constexpr std::array kClasses = {L"Static", L"Static", L"Edit",   L"Static",
                                 L"Edit",   L"Button", L"Button", L"Button"};
constexpr DWORD kWaitMilliseconds = 10000;
constexpr DWORD kPollMilliseconds = 50;
constexpr DWORD kTimedOut = 0xFFFFFFFF;
constexpr wchar_t kCaption[] = L"Orvenda\\反渐开线函数";

// The shipped program, as the suite was told where it is.
std::wstring ProgramPath() {
  const char* path = std::getenv("INVCALC_PROGRAM");
  return path != nullptr ? ToWide(path) : std::wstring();
}

TEST(Win32Window, ControlsAreTheStandardClassesInTableOrder) {
  Win32FormDriver driver;
  ASSERT_EQ(driver.Children().size(), kClasses.size());
  for (std::size_t i = 0; i < kClasses.size(); ++i) {
    wchar_t found[32] = {};
    GetClassNameW(driver.Children()[i], found, static_cast<int>(std::size(found)));
    EXPECT_EQ(_wcsicmp(found, kClasses[i]), 0) << i << ": " << ToUtf8(found);
  }
}

// Character heights to the nearest pixel at the window's DPI, in the GB2312 character set.
TEST(Win32Window, FontsAreMadeForChineseAtTheWindowsDpi) {
  Win32FormDriver driver;
  const int dpi = static_cast<int>(GetDpiForWindow(driver.Window()));
  for (std::size_t i = 0; i < kClasses.size(); ++i) {
    const LOGFONTW font = FontOf(driver.Children()[i]);
    const bool title = i == static_cast<std::size_t>(Control::Label1);
    const double points = title ? 14.25 : 10.5;
    EXPECT_EQ(font.lfHeight, -static_cast<int>(std::lround(points * dpi / 72))) << i;
    EXPECT_EQ(font.lfCharSet, GB2312_CHARSET) << i;
    EXPECT_EQ(font.lfWeight, FW_NORMAL) << i;
  }
}

TEST(Win32Window, CarriesTheProgramIcon) {
  Win32FormDriver driver;
  EXPECT_NE(SendMessageW(driver.Window(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(driver.Window(), WM_GETICON, ICON_SMALL, 0), 0);
}

// A window class of the same name whose window refuses to be created, as when the system runs
// out of window handles or desktop heap.
LRESULT CALLBACK RefuseCreation(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

TEST(Win32Window, FailedCreationSaysWhyAndOpensNothing) {
  WNDCLASSEXW refusing{};
  refusing.cbSize = sizeof(refusing);
  refusing.lpfnWndProc = &RefuseCreation;
  refusing.hInstance = GetModuleHandleW(nullptr);
  refusing.lpszClassName = L"PlatformFormWindow";
  ASSERT_NE(RegisterClassExW(&refusing), 0);
  MessageBoxCloser closer;
  const auto form = platform::Open(FormInv::Layout(), FormInv::Create);
  UnregisterClassW(L"PlatformFormWindow", GetModuleHandleW(nullptr));
  EXPECT_EQ(form, nullptr);

  LPWSTR system_text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, ERROR_NOT_ENOUGH_MEMORY, 0, reinterpret_cast<LPWSTR>(&system_text), 0, nullptr);
  std::wstring expected = system_text != nullptr ? system_text : L"";
  LocalFree(system_text);
  while (!expected.empty() && (expected.back() == L'\n' || expected.back() == L'\r')) {
    expected.pop_back();
  }
  const std::vector<SeenMessage> seen = closer.Take();
  ASSERT_EQ(seen.size(), 1U) << Describe(seen);
  EXPECT_EQ(seen.front().title, L"反渐开线函数");
  EXPECT_EQ(seen.front().text, expected);
  EXPECT_EQ(seen.front().icon, SeenMessage::Icon::Error);
  EXPECT_TRUE(seen.front().ok_only);
}

// A string of the version block, as the system's own reader finds it.
std::wstring VersionString(const std::vector<char>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) {
    return {};
  }
  return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

TEST(Win32Program, VersionBlockNamesTheProductInChinese) {
  const std::wstring program = ProgramPath();
  ASSERT_FALSE(program.empty()) << "INVCALC_PROGRAM names no program";
  DWORD ignored = 0;
  std::vector<char> block(GetFileVersionInfoSizeW(program.c_str(), &ignored));
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(
      GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
  void* translation = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translation, &length));
  ASSERT_GE(length, 4U);
  const auto* words = static_cast<const WORD*>(translation);
  EXPECT_EQ(words[0], 0x0804);  // Chinese (PRC)
  EXPECT_EQ(words[1], 1200);    // Unicode
  EXPECT_EQ(VersionString(block, L"ProductName"), L"反渐开线函数");
  EXPECT_EQ(VersionString(block, L"FileDescription"), L"Orvenda的反渐开线函数");
  EXPECT_EQ(VersionString(block, L"Comments"), L"Orvenda的反渐开线函数");
}

struct ProcessWindow {
  DWORD process = 0;
  HWND found = nullptr;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM search_address) {
  auto& search = *reinterpret_cast<ProcessWindow*>(search_address);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, static_cast<int>(std::size(caption)));
  if (owner == search.process && IsWindowVisible(window) &&
      std::wstring_view(caption) == kCaption) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// Text of a control in another process: WM_GETTEXT is marshalled across, GetWindowText is not.
std::wstring RemoteText(HWND control) {
  std::wstring text(64, L'\0');
  DWORD_PTR length = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, kWaitMilliseconds, &length);
  text.resize(length);
  return text;
}

HWND RemoteFocus(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

void PostKey(HWND target, WORD key) {
  const auto scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | (LPARAM{3} << 30));
}

template <typename Condition>
bool WaitFor(Condition condition) {
  for (DWORD waited = 0; waited < kWaitMilliseconds; waited += kPollMilliseconds) {
    if (condition()) {
      return true;
    }
    Sleep(kPollMilliseconds);
  }
  return condition();
}

// The shipped executable, seen from outside its process: a calculation, then Esc.
TEST(Win32Program, SolvesTheDefaultOnEnterAndEndsOnEsc) {
  const std::wstring program = ProgramPath();
  ASSERT_FALSE(program.empty()) << "INVCALC_PROGRAM names no program";
  std::wstring line = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  WaitForInputIdle(process.hProcess, kWaitMilliseconds);
  ProcessWindow search{process.dwProcessId, nullptr};
  WaitFor([&search] {
    EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  std::wstring result;
  bool starts_in_edit = false;
  if (search.found != nullptr) {
    HWND text1 = GetWindow(GetWindow(GetWindow(search.found, GW_CHILD), GW_HWNDNEXT), GW_HWNDNEXT);
    HWND text2 = GetWindow(GetWindow(text1, GW_HWNDNEXT), GW_HWNDNEXT);
    starts_in_edit = WaitFor([&] { return RemoteFocus(process.dwThreadId) == text1; });
    PostKey(text1, VK_RETURN);
    WaitFor([&] {
      result = RemoteText(text2);
      return !result.empty();
    });
    if (HWND focus = RemoteFocus(process.dwThreadId)) {
      PostKey(focus, VK_ESCAPE);
    }
  }
  DWORD code = kTimedOut;
  if (WaitForSingleObject(process.hProcess, kWaitMilliseconds) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    TerminateProcess(process.hProcess, kTimedOut);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_NE(search.found, nullptr) << "no window captioned Orvenda\\...";
  EXPECT_TRUE(starts_in_edit);
  EXPECT_EQ(result, L"24.2824753288526");
  EXPECT_EQ(code, 0U);
}

}  // namespace
