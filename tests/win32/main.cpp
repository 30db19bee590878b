// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows suites' entry. --ending=NAME is the child side of the endings.
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "platform/platform.h"
#include "win32_driver.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  platform::Application app(argc, argv);
  if (!app.Ready()) {
    return 2;
  }
  constexpr std::string_view kEnding = "--ending=";
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with(kEnding)) {
      return RunEndingChild(std::string_view(argv[i]).substr(kEnding.size()));
    }
  }
  return RUN_ALL_TESTS();
}
