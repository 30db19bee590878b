// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// What only Qt decides about the window: the faces it resolves for the Chinese names have the
// glyphs, each box's label hands it the focus by its access key, and Qt's own texts.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <memory>

#include "form_driver.h"

TEST(QtWindow, EveryControlsFontShowsChinese) {
  FormDriver driver;
  for (const char* name :
       {"Label1", "Label2", "Text1", "Label3", "Text2", "Command1", "Command2", "Command3"}) {
    const QWidget* control = driver.Window()->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(QFontMetrics(control->font()).inFont(QChar(0x53CD)))
        << name << " in " << QFontInfo(control->font()).family().toStdString();
  }
}

TEST(QtWindow, BoxesAreTheBuddiesOfTheirLabels) {
  FormDriver driver;
  EXPECT_EQ(driver.Label("Label2")->buddy(), driver.Edit("Text1"));
  EXPECT_EQ(driver.Label("Label3")->buddy(), driver.Edit("Text2"));
}

// Qt's own texts are Chinese like the rest of the window, whatever the locale (the suite runs
// under C.UTF-8): the warning's and the About box's button, and the input box's context menu.
TEST(QtWindow, QtsOwnTextsAreChinese) {
  FormDriver driver;
  driver.TypeInto("Text1", QStringLiteral("0"));
  driver.Key(Qt::Key_Return);
  driver.Click("Command3");
  ASSERT_EQ(driver.TakeMessages().size(), 2);
  EXPECT_EQ(driver.SeenButtonTexts(),
            QStringList({QStringLiteral("确定"), QStringLiteral("确定")}));

  QLineEdit* edit = driver.Edit("Text1");
  edit->setText(QStringLiteral("0.02734"));
  edit->selectAll();
  const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) {
      entries << action->text().section(QLatin1Char('\t'), 0, 0);
    }
  }
  EXPECT_EQ(entries, QStringList({QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"),
                                  QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"),
                                  QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                                  QStringLiteral("全选")}))
      << entries.join(QLatin1Char('|')).toStdString();
}
