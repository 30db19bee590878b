// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/toolkit_options.h"

namespace platform {

// The Windows program ignores its arguments, as it always has: a window program has no console
// to answer on. Its console companion, inverse-involute.com, answers the command line instead.
std::optional<std::span<const ToolkitOption>> ToolkitOptions() { return std::nullopt; }

}  // namespace platform
