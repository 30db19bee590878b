// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

namespace platform::win32 {

inline constexpr UINT kDefaultDpi = 96;

// The dots per inch a window is drawn at: its monitor's on Windows 10 (per-monitor aware), the
// system's before that.
UINT WindowDpi(HWND window);

// The outer size of a window whose client area is width x height pixels at dpi.
SIZE OuterSize(int width, int height, DWORD style, DWORD ex_style, UINT dpi);

// A system metric (icon sizes) at dpi.
int SystemMetric(int index, UINT dpi);

}  // namespace platform::win32
