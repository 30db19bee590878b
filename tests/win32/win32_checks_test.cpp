// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// What only the Win32 program decides: the standard control classes, fonts made for the GB2312
// character set, the window icon, the executable's version block, the shipped program seen from
// outside, and what happens when the window cannot be created.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "measured_contrast.h"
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

// Keys typed while a handler runs wait for the event loop: a handler's pump leaves the keyboard's
// input queued, so the text a handler has read cannot change under it (docs/reentrancy.md).
TEST(Win32Window, AHandlersPumpLeavesTypingToTheEventLoop) {
  Win32FormDriver driver;
  ASSERT_EQ(driver.Focused(), Control::Text1);
  const std::wstring before = driver.Text(Control::Text1);
  std::array<INPUT, 2> keys{};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wScan = L'7';
    key.ki.dwFlags = KEYEVENTF_UNICODE;
  }
  keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
  DWORD waited = 0;
  while (HIWORD(GetQueueStatus(QS_KEY)) == 0 && waited < kWaitMilliseconds) {
    Sleep(kPollMilliseconds);
    waited += kPollMilliseconds;
  }
  ASSERT_NE(HIWORD(GetQueueStatus(QS_KEY)), 0) << "the typed key never reached the queue";
  driver.Pump();
  EXPECT_EQ(ToUtf8(driver.Text(Control::Text1)), ToUtf8(before));
  driver.Settle();
  EXPECT_EQ(ToUtf8(driver.Text(Control::Text1)), "7");  // it replaced the selected text
}

// A typed value, and the result, read from the left edge of their boxes: the first character
// stands at the edit rectangle's left side.
TEST(Win32Window, BoxesShowTheirTextFromTheLeft) {
  Win32FormDriver driver;
  driver.TypeInto(Control::Text1, L"1");
  driver.Key(VK_RETURN);
  driver.Settle();
  for (const Control box : {Control::Text1, Control::Text2}) {
    const HWND edit = driver.Handle(box);
    ASSERT_FALSE(driver.Text(box).empty()) << static_cast<int>(box);
    RECT format{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const auto first = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, 0, 0));
    EXPECT_EQ(static_cast<short>(LOWORD(first)), format.left)
        << static_cast<int>(box) << ": " << ToUtf8(driver.Text(box));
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

// The shipped executable, seen from outside its process: a calculation, then Esc. It ignores
// its arguments, even those the Linux program would answer or refuse without a window.
TEST(Win32Program, SolvesTheDefaultOnEnterAndEndsOnEsc) {
  const std::wstring program = ProgramPath();
  ASSERT_FALSE(program.empty()) << "INVCALC_PROGRAM names no program";
  std::wstring line = L"\"" + program + L"\" --solve 1 --bogus";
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

namespace {

double Contrast(COLORREF a, COLORREF b) {
  return scenario::Contrast(scenario::Luminance(GetRValue(a), GetGValue(a), GetBValue(a)),
                            scenario::Luminance(GetRValue(b), GetGValue(b), GetBValue(b)));
}

using Drawn = scenario::Drawn<COLORREF>;

Drawn DrawnTitle(HWND label) {
  RECT rect{};
  GetClientRect(label, &rect);
  HDC screen = GetDC(label);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, rect.right, rect.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, rect.right, rect.bottom, screen, 0, 0, SRCCOPY);
  std::map<COLORREF, int> counts;
  for (int y = 0; y < rect.bottom; ++y) {
    for (int x = 0; x < rect.right; ++x) {
      ++counts[GetPixel(dc, x, y)];
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(label, screen);
  return scenario::FromPixelCounts(counts, Contrast);
}

std::string Hex(COLORREF c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// Puts the system's colours and high-contrast flag back as they were, whatever the test did.
class SchemeChange {
 public:
  SchemeChange() { SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof saved_, &saved_, 0); }
  ~SchemeChange() {
    Colours(saved_face_, saved_text_);
    HighContrast(false);
    if (hooked_) {
      Replace(real_);
    }
  }
  SchemeChange(const SchemeChange&) = delete;
  SchemeChange& operator=(const SchemeChange&) = delete;

  static void Colours(COLORREF face, COLORREF text) {
    const int elements[] = {COLOR_BTNFACE, COLOR_WINDOWTEXT};
    const COLORREF values[] = {face, text};
    SetSysColors(2, elements, values);
  }
  // Switches high contrast on or off, as Settings does: the setting, then WM_SETTINGCHANGE.
  // Wine keeps no such setting (SPI_SETHIGHCONTRAST fails, SPI_GETHIGHCONTRAST always says
  // off); there the program's own import of SystemParametersInfoW answers as Windows does.
  void HighContrast(bool on) {
    HIGHCONTRASTW high_contrast = saved_;
    high_contrast.cbSize = sizeof high_contrast;
    high_contrast.dwFlags = on ? (saved_.dwFlags | HCF_HIGHCONTRASTON)
                               : (saved_.dwFlags & ~static_cast<DWORD>(HCF_HIGHCONTRASTON));
    if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof high_contrast, &high_contrast,
                               SPIF_SENDCHANGE)) {
      g_high_contrast_on = on;
      if (!hooked_) {
        real_ = Replace(&AnswerHighContrast);
        hooked_ = real_ != nullptr;
      }
      SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0,
                          SMTO_ABORTIFHUNG, kWaitMilliseconds, nullptr);
    }
  }
  [[nodiscard]] bool Answering() const { return hooked_; }

 private:
  using Query = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);
  static inline Query real_ = nullptr;
  static inline bool g_high_contrast_on = false;

  static BOOL WINAPI AnswerHighContrast(UINT action, UINT size, PVOID data, UINT flags) {
    const BOOL answered = real_(action, size, data, flags);
    if (action == SPI_GETHIGHCONTRAST && answered && g_high_contrast_on) {
      static_cast<HIGHCONTRASTW*>(data)->dwFlags |= HCF_HIGHCONTRASTON;
    }
    return answered;
  }

  // Points this executable's import of user32's SystemParametersInfoW at replacement; returns
  // the function it pointed at.
  static Query Replace(Query replacement) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const auto target = reinterpret_cast<ULONG_PTR>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoW"));
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
      for (auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
           thunk->u1.Function != 0; ++thunk) {
        if (thunk->u1.Function != target) {
          continue;
        }
        DWORD protection = 0;
        VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, PAGE_READWRITE, &protection);
        thunk->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
        VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, protection, &protection);
        return reinterpret_cast<Query>(target);
      }
    }
    return nullptr;
  }

 private:
  HIGHCONTRASTW saved_{.cbSize = sizeof(HIGHCONTRASTW)};
  COLORREF saved_face_ = GetSysColor(COLOR_BTNFACE);
  COLORREF saved_text_ = GetSysColor(COLOR_WINDOWTEXT);
  bool hooked_ = false;
};

}  // namespace

// The title's blue as designed on the usual light face; a lighter blue of the same hue on a dark
// one; the system's text colour in high contrast, each on screen in the open window after the
// change.
TEST(Win32Window, TitleReadableOnEveryScheme) {
  Win32FormDriver driver;
  HWND title = driver.Children()[static_cast<std::size_t>(Control::Label1)];
  SchemeChange change;

  const Drawn light = DrawnTitle(title);
  std::printf("light: %s on %s, %.2f:1\n", Hex(light.text).c_str(), Hex(light.background).c_str(),
              light.contrast);
  EXPECT_EQ(light.text, RGB(0, 0, 255)) << Hex(light.text);

  SchemeChange::Colours(RGB(0x22, 0x20, 0x20), RGB(0xff, 0xff, 0xff));
  driver.Settle();
  const Drawn dark = DrawnTitle(title);
  std::printf("dark face: %s on %s, %.2f:1\n", Hex(dark.text).c_str(), Hex(dark.background).c_str(),
              dark.contrast);
  EXPECT_EQ(dark.background, RGB(0x22, 0x20, 0x20));
  EXPECT_GE(dark.contrast, 4.5) << Hex(dark.text);
  EXPECT_EQ(GetRValue(dark.text), GetGValue(dark.text)) << Hex(dark.text);
  EXPECT_EQ(GetBValue(dark.text), 255) << Hex(dark.text);

  // High Contrast Black: black face, white text.
  SchemeChange::Colours(RGB(0, 0, 0), RGB(0xff, 0xff, 0xff));
  change.HighContrast(true);
  driver.Settle();
  const Drawn high = DrawnTitle(title);
  std::printf("high contrast: %s on %s, %.2f:1\n", Hex(high.text).c_str(),
              Hex(high.background).c_str(), high.contrast);
  EXPECT_EQ(high.text, RGB(0xff, 0xff, 0xff)) << Hex(high.text);

  // Off again, the dark face brings the lighter blue back.
  change.HighContrast(false);
  SchemeChange::Colours(RGB(0x22, 0x20, 0x20), RGB(0xff, 0xff, 0xff));
  driver.Settle();
  EXPECT_EQ(DrawnTitle(title).text, dark.text);
}
