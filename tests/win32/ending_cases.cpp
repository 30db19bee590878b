// Exit, Esc, Alt+X and the close box end the program at once, without a word. Each runs in a
// child process, since ending the program ends the process.
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cases.h"
#include "expected_texts.h"
#include "form_driver.h"

namespace {

using Control = FormInv::Control;

constexpr int kStillRunning = 3;
constexpr int kChildSettleRounds = 20;
constexpr DWORD kChildTimeoutMilliseconds = 30000;
constexpr DWORD kWindowWaitMilliseconds = 10000;
constexpr DWORD kPollMilliseconds = 50;
constexpr DWORD kTimedOut = 0xFFFFFFFF;

enum class End { Ends, Warns, KeepsRunning };

struct Ending {
  const wchar_t* mode;
  const char* name;
  std::function<void(FormDriver&)> action;
  End end;
};

// A result shown, then letters typed, then Exit clicked quickly.
void QuickExitWithLetters(FormDriver& d) {
  d.Key(VK_RETURN);
  d.TypeInto(Control::Text1, L"abc");
  d.QuickClick(Control::Command2);
}

std::array<Ending, 9> Endings() {
  return {
      Ending{L"escape", "Esc", [](FormDriver& d) { d.Key(VK_ESCAPE); }, End::Ends},
      // Esc presses Exit without moving the focus, so no check runs on the bad input.
      Ending{L"escape-with-letters", "Esc with letters in Text1",
             [](FormDriver& d) {
               d.TypeInto(Control::Text1, L"abc");
               d.Key(VK_ESCAPE);
             },
             End::Ends},
      Ending{L"escape-after-result", "Esc after a result",
             [](FormDriver& d) {
               d.Key(VK_RETURN);
               d.Key(VK_ESCAPE);
             },
             End::Ends},
      Ending{L"exit-button", "click on Exit", [](FormDriver& d) { d.Click(Control::Command2); },
             End::Ends},
      Ending{L"alt-x", "Alt+X", [](FormDriver& d) { d.AltKey(L'x'); }, End::Ends},
      Ending{L"close-box", "the close box",
             [](FormDriver& d) { PostMessageW(d.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); },
             End::Ends},
      Ending{L"quick-exit", "a quick click on Exit",
             [](FormDriver& d) { d.QuickClick(Control::Command2); }, End::Ends},
      // The check as the focus leaves Text1 has returned before the click: it warns and stays.
      Ending{L"quick-exit-with-letters", "a quick click on Exit with letters in Text1",
             QuickExitWithLetters, End::Warns},
      // The control case: a window left alone keeps running.
      Ending{L"nothing", "nothing pressed", [](FormDriver& d) { d.Settle(); }, End::KeepsRunning},
  };
}

// Starts a process and waits for it; its exit code, or kTimedOut.
DWORD Run(const std::wstring& command_line,
          const std::function<void(const PROCESS_INFORMATION&)>& while_running = nullptr) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::wstring line = command_line;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return kTimedOut;
  }
  if (while_running) {
    while_running(process);
  }
  DWORD code = kTimedOut;
  if (WaitForSingleObject(process.hProcess, kChildTimeoutMilliseconds) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    TerminateProcess(process.hProcess, kTimedOut);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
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
      std::wstring_view(caption) == L"Orvenda\\反渐开线函数") {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

HWND WaitForWindow(const PROCESS_INFORMATION& process) {
  WaitForInputIdle(process.hProcess, kWindowWaitMilliseconds);
  for (DWORD waited = 0; waited < kWindowWaitMilliseconds; waited += kPollMilliseconds) {
    ProcessWindow search{process.dwProcessId, nullptr};
    EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
      return search.found;
    }
    Sleep(kPollMilliseconds);
  }
  return nullptr;
}

// Text of a control in another process: WM_GETTEXT is marshalled across, GetWindowText is not.
std::wstring RemoteText(HWND control) {
  std::wstring text(64, L'\0');
  DWORD_PTR length = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, kWindowWaitMilliseconds, &length);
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

void VersionBlock(TestReport& report, const std::wstring& program) {
  DWORD ignored = 0;
  std::vector<char> block(GetFileVersionInfoSizeW(program.c_str(), &ignored));
  const bool read =
      !block.empty() &&
      GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(block.size()), block.data());
  void* translation = nullptr;
  UINT length = 0;
  const bool translated =
      read && VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translation, &length) &&
      length >= 4;
  const auto* words = static_cast<const WORD*>(translation);
  report.Check("program/version block in Chinese (PRC), Unicode",
               translated && words[0] == 0x0804 && words[1] == 1200);
  report.Check("program/version block names the product",
               read && VersionString(block, L"ProductName") == L"反渐开线函数" &&
                   VersionString(block, L"FileDescription") == L"Orvenda的反渐开线函数" &&
                   VersionString(block, L"Comments") == L"Orvenda的反渐开线函数",
               read ? Quoted(VersionString(block, L"ProductName")) : "no version block");
}

// The shipped executable, seen from outside its process: a calculation, then Esc.
void RealProgram(TestReport& report, const std::wstring& program) {
  bool window_found = false;
  bool starts_in_edit = false;
  std::wstring result;
  const DWORD code = Run(L"\"" + program + L"\"", [&](const PROCESS_INFORMATION& process) {
    HWND window = WaitForWindow(process);
    window_found = window != nullptr;
    if (!window_found) {
      return;
    }
    HWND text1 = GetWindow(GetWindow(GetWindow(window, GW_CHILD), GW_HWNDNEXT), GW_HWNDNEXT);
    HWND text2 = GetWindow(GetWindow(text1, GW_HWNDNEXT), GW_HWNDNEXT);
    for (DWORD waited = 0;
         waited < kWindowWaitMilliseconds && RemoteFocus(process.dwThreadId) != text1;
         waited += kPollMilliseconds) {
      Sleep(kPollMilliseconds);
    }
    starts_in_edit = RemoteFocus(process.dwThreadId) == text1;
    PostKey(text1, VK_RETURN);
    for (DWORD waited = 0; waited < kWindowWaitMilliseconds && result.empty();
         waited += kPollMilliseconds) {
      Sleep(kPollMilliseconds);
      result = RemoteText(text2);
    }
    if (HWND focus = RemoteFocus(process.dwThreadId)) {
      PostKey(focus, VK_ESCAPE);
    }
  });
  report.Check("program/shows its window", window_found);
  report.Check("program/starts with the focus in Text1", starts_in_edit);
  report.Check("program/solves the default on Enter", result == kDefaultResult, Quoted(result));
  report.Check("program/ends with code 0 on Esc", code == 0, "exit code " + std::to_string(code));
}

}  // namespace

void EndingCases(TestReport& report, const std::wstring& self, const std::wstring& program) {
  for (const Ending& e : Endings()) {
    const DWORD code = Run(L"\"" + self + L"\" --end-by=" + e.mode);
    const std::string name = std::string("ending/") + e.name;
    switch (e.end) {
      case End::Ends:
        report.Check(name + " ends the program with code 0", code == 0,
                     "exit code " + std::to_string(code));
        break;
      case End::Warns:
        report.Check(name + " shows a message and keeps running",
                     code == MessageBoxCloser::kExitOnMessage, "exit code " + std::to_string(code));
        break;
      case End::KeepsRunning:
        report.Check(name + " leaves it running", code == kStillRunning,
                     "exit code " + std::to_string(code));
        break;
    }
  }
  if (program.empty()) {
    report.Check("program/given", false, "no --program=PATH given");
  } else {
    VersionBlock(report, program);
    RealProgram(report, program);
  }
}

int RunEndingChild(std::wstring_view mode) {
  for (const Ending& e : Endings()) {
    if (mode == e.mode) {
      FormDriver driver;
      // A box would wait for a user; the program must end without one.
      driver.FailOnMessage();
      e.action(driver);
      for (int i = 0; i < kChildSettleRounds; ++i) {
        driver.Settle();
      }
      return kStillRunning;
    }
  }
  return 2;
}
