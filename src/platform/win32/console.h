// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What the console program needs of Windows, behind plain C++: its standard streams as the
// command line reads and writes them (UTF-8 either way) and the window program beside it (the
// mutex the installer looks for is running_mark.h's).
namespace platform::win32 {

// Standard input, output and error of the console program. The command line's texts are UTF-8:
// - to a console they go through WriteConsoleW, so that Chinese and ° ′ ″ show whatever the
//   console's code page; to a pipe or a file they are written as they are, UTF-8;
// - from a console the input is read with ReadConsoleW (a Ctrl+Z at the start of a line ends
//   it, as in cmd); from a pipe or a file as UTF-8 (with or without a byte order mark, which the
//   batch skips), or as UTF-16 LE when it begins with that byte order mark, as Notepad's
//   "Unicode" and PowerShell 5's Out-File write it.
// Output is written at flush; error output at once, a report a write.
class StandardStreams {
 public:
  StandardStreams();
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  std::istream& in();
  std::ostream& out();
  std::ostream& err();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Starts the program at `path` (UTF-8) with no arguments and does not wait for it. Empty when
// it started, else Windows' reason.
std::string StartProgram(std::string_view path);

// The arguments after the program's name, as wmain receives them, in UTF-8.
std::vector<std::string> ArgumentsOf(int argc, wchar_t** argv);

// This process's own file name, UTF-8.
std::string OwnFileName();

}  // namespace platform::win32
