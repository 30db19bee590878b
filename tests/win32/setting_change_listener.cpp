// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// A hidden top-level window that writes a line into FILE for every WM_SETTINGCHANGE broadcast
// about the environment, as a running Explorer would take it: the installer test checks that
// adding the install folder to PATH, and removing it, tell running programs so. It writes
// "ready" once it listens, and ends after SECONDS.
//
// Usage: setting_change_listener FILE SECONDS
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

std::FILE* g_out = nullptr;

void Write(const char* line) {
  std::fputs(line, g_out);
  std::fputc('\n', g_out);
  std::fflush(g_out);
}

LRESULT CALLBACK Listen(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SETTINGCHANGE && lparam != 0 &&
      std::wcscmp(reinterpret_cast<const wchar_t*>(lparam), L"Environment") == 0) {
    Write("Environment");
    return 0;
  }
  if (message == WM_TIMER) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: setting_change_listener FILE SECONDS\n", stderr);
    return 2;
  }
  g_out = std::fopen(argv[1], "w");
  if (g_out == nullptr) {
    return 1;
  }
  WNDCLASSW type{};
  type.lpfnWndProc = Listen;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = L"SettingChangeListener";
  RegisterClassW(&type);
  const HWND window = CreateWindowExW(0, type.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 1, 1,
                                      nullptr, nullptr, type.hInstance, nullptr);
  if (window == nullptr) {
    return 1;
  }
  SetTimer(window, 1, static_cast<UINT>(std::atoi(argv[2])) * 1000U, nullptr);
  Write("ready");
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
  }
  std::fclose(g_out);
  return 0;
}
