// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace platform::win32 {

// Holds the named mutex that the installer and the uninstaller look for, for as long as this
// object lives: the window program and the console program hold the same one, and the installer
// asks the user to close them before it touches their files.
class RunningMark {
 public:
  explicit RunningMark(std::string_view name);
  ~RunningMark();
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

 private:
  void* handle_ = nullptr;
};

}  // namespace platform::win32
