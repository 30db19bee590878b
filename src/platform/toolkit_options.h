// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace platform {

// One option that the toolkit reads from the command line itself.
struct ToolkitOption {
  std::string_view name;   // with one dash ("-platform"); two dashes mean the same to the toolkit
  std::string_view value;  // what follows it, as the help names it; empty when it takes none
  std::string_view help;
  bool joined = false;  // also accepted as name=value ("-style=fusion")
};

// The toolkit's own options, which the program lets through to it; nullopt where the program
// reads no command line at all (the Windows program ignores its arguments).
std::optional<std::span<const ToolkitOption>> ToolkitOptions();

}  // namespace platform
