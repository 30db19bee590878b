// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "cli/run.h"
#include "form_inv.h"
#include "platform/platform.h"
#include "platform/toolkit_options.h"

int main(int argc, char** argv) {
  // The help, the version, a usage error and the batch solve need neither the toolkit nor a
  // display; the window is opened only when the command line asks for nothing else.
  if (const auto toolkit = platform::ToolkitOptions()) {
    std::ios::sync_with_stdio(false);
    const auto given = std::span(argv, static_cast<std::size_t>(argc)).subspan(1);
    const std::vector<std::string_view> arguments(given.begin(), given.end());
    if (const auto status =
            cli::RunCommandLine(arguments, *toolkit, std::cin, std::cout, std::cerr)) {
      return *status;
    }
  }
  platform::Application app(argc, argv);
  if (!app.Ready()) {
    return 1;
  }
  const auto form = platform::Open(FormInv::Layout(), FormInv::Create);
  if (!form) {
    return 1;
  }
  return app.Run();
}
