// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

// The program's texts are UTF-8; Windows' wide functions take UTF-16. Kernel32 alone
// (wide_text.cpp), so that the console program uses them too.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);

// The system's own words for an error code, in the user's language, without the line break
// Windows ends them with; empty where Windows has none.
std::wstring SystemErrorText(DWORD error);

// The text of a window or control (window_text.cpp, on user32).
std::wstring WindowText(HWND window);

}  // namespace platform::win32
