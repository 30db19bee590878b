// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The window suites' entry: Qt's application object, unless GoogleTest only lists the tests.
#include <gtest/gtest.h>

#include <QApplication>

#include <optional>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::optional<QApplication> app;
  if (!GTEST_FLAG_GET(list_tests)) {
    app.emplace(argc, argv);
  }
  return RUN_ALL_TESTS();
}
