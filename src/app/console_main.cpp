// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// inverse-involute.com, the console companion of the Windows program: cmd and PowerShell find it
// before inverse-involute.exe, so that `inverse-involute --solve ...` answers in the console.
// With no arguments it starts the window program beside it and returns at once.
#include <string>
#include <string_view>
#include <vector>

#include "cli/run.h"
#include "platform/win32/console.h"
#include "platform/win32/running_mark.h"

namespace {

constexpr std::string_view kProgramName = INVCALC_PROGRAM_NAME;

// inverse-involute.com's neighbour inverse-involute.exe.
std::string WindowProgram() {
  std::string name = platform::win32::OwnFileName();
  const std::size_t dot = name.find_last_of('.');
  const std::size_t slash = name.find_last_of("\\/");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    name.erase(dot);
  }
  return name + ".exe";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The installer waits while a batch runs, as it does while the window is open.
  const platform::win32::RunningMark running(INVCALC_RUNNING_MUTEX);
  const std::vector<std::string> utf8 = platform::win32::ArgumentsOf(argc, argv);
  const std::vector<std::string_view> arguments(utf8.begin(), utf8.end());
  platform::win32::StandardStreams streams;
  // No toolkit options: the window program reads no command line.
  if (const auto status =
          cli::RunCommandLine(arguments, {}, streams.in(), streams.out(), streams.err())) {
    return *status;
  }
  const std::string program = WindowProgram();
  if (const std::string reason = platform::win32::StartProgram(program); !reason.empty()) {
    streams.err() << (std::string(kProgramName) + ": cannot start " + program + ": " + reason +
                      "\n");
    return 1;
  }
  return 0;
}
