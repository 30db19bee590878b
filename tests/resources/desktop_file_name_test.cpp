// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt backend names its desktop entry, which Wayland takes as the window's app id: the name
// must be that of the entry the build installs.
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

TEST(DesktopFileName, NamesTheInstalledEntry) {
  char name[] = "desktop_file_name_test";
  char* args[] = {name, nullptr};
  int count = 1;
  const platform::Application app(count, args);
  ASSERT_TRUE(app.Ready());
  const QFileInfo entry(QStringLiteral(INVCALC_DESKTOP_ENTRY));
  ASSERT_TRUE(entry.isFile()) << entry.filePath().toStdString();
  EXPECT_EQ((QGuiApplication::desktopFileName() + QStringLiteral(".desktop")).toStdString(),
            entry.fileName().toStdString());
}

}  // namespace
