// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The window suites' entry: Qt's application object, unless GoogleTest only lists the tests.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <optional>

int main(int argc, char** argv) {
  // The same locale and fonts whatever the shell says; ctest can hand the discovered tests only
  // one environment variable (QT_QPA_PLATFORM), so the rest are set here.
  setenv("LANG", "C.UTF-8", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("QT_QPA_FONTDIR", "/usr/share/fonts", 1);
  testing::InitGoogleTest(&argc, argv);
  std::optional<QApplication> app;
  if (!GTEST_FLAG_GET(list_tests)) {
    app.emplace(argc, argv);
  }
  return RUN_ALL_TESTS();
}
