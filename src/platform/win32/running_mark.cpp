// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "running_mark.h"

#include <windows.h>

#include "wide_text.h"

namespace platform::win32 {

// Creates or opens the named mutex without taking ownership: its existence is the mark, ending
// when the last handle closes.
RunningMark::RunningMark(std::string_view name)
    : handle_(CreateMutexW(nullptr, FALSE, ToWide(name).c_str())) {}

RunningMark::~RunningMark() {
  if (handle_ != nullptr) {
    CloseHandle(static_cast<HANDLE>(handle_));
  }
}

}  // namespace platform::win32
