// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string>

#include "platform/toolkit_options.h"

namespace cli {

// What --help prints: the program, its own options, the toolkit's, the exit codes and the manual;
// with no toolkit (the Windows console program), its own options and the exit codes.
std::string UsageText(std::span<const platform::ToolkitOption> toolkit);

// What --version prints: the program's name and the project's version, which the package and
// the Windows version block carry too.
std::string VersionText();

}  // namespace cli
