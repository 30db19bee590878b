// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// What only Qt decides about the window: the faces it resolves for the Chinese names have the
// glyphs, and each box's label hands it the focus by its access key.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include "qt_form_driver.h"

TEST(QtWindow, EveryControlsFontShowsChinese) {
  QtFormDriver driver;
  for (const char* name :
       {"Label1", "Label2", "Text1", "Label3", "Text2", "Command1", "Command2", "Command3"}) {
    const QWidget* control = driver.Window()->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(QFontMetrics(control->font()).inFont(QChar(0x53CD)))
        << name << " in " << QFontInfo(control->font()).family().toStdString();
  }
}

TEST(QtWindow, BoxesAreTheBuddiesOfTheirLabels) {
  QtFormDriver driver;
  EXPECT_EQ(driver.Label("Label2")->buddy(), driver.Edit("Text1"));
  EXPECT_EQ(driver.Label("Label3")->buddy(), driver.Edit("Text2"));
}
