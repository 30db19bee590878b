// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

#include "platform/toolkit_options.h"

namespace cli {

// Does what the command line asks for when that is not the window: the help, the version, a
// usage error (one line on `err`) or a batch solve. Returns the exit status, or nullopt when
// the window is to open.
std::optional<int> RunCommandLine(std::span<const std::string_view> arguments,
                                  std::span<const platform::ToolkitOption> toolkit,
                                  std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace cli
