// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The window where Qt's translations are not installed (without Debian's qt6-translations-l10n):
// this program's own qt.conf points Qt's translations folder where there are none. Qt's own
// texts stay English; the calculator's texts are Chinese as ever, and it solves as ever.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTranslator>

#include "messages.h"
#include "qt_form_driver.h"

namespace {

QString FromUtf8(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

TEST(WithoutQtsTranslations, QtsOwnTextsStayEnglishAndTheWindowWorks) {
  ASSERT_FALSE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                 QStringLiteral("/qtbase_zh_CN.qm")))
      << "this program's qt.conf did not take";
  QtFormDriver driver;
  EXPECT_EQ(QCoreApplication::instance()->findChild<QTranslator*>(), nullptr);

  driver.TypeInto("Text1", QStringLiteral("0"));
  driver.Key(Qt::Key_Return);
  const scenario::Message warning = scenario::RangeWarning();
  EXPECT_EQ(driver.TakeMessages(),
            QList<SeenMessage>(
                {{FromUtf8(warning.title), FromUtf8(warning.text), QMessageBox::Warning, true}}));
  EXPECT_EQ(driver.SeenButtonTexts(), QStringList({QStringLiteral("OK")}));

  QLineEdit* edit = driver.Edit("Text1");
  driver.TypeInto("Text1", FromUtf8(scenario::kDefaultInput));
  edit->selectAll();
  const QStringList entries = driver.ContextMenuEntries("Text1");
  EXPECT_EQ(entries,
            QStringList({QStringLiteral("&Undo"), QStringLiteral("&Redo"), QStringLiteral("Cu&t"),
                         QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                         QStringLiteral("Delete"), QStringLiteral("Select All")}))
      << entries.join(QLatin1Char('|')).toStdString();

  driver.Key(Qt::Key_Return);
  EXPECT_EQ(driver.Edit("Text2")->text(), FromUtf8(scenario::kDefaultResult));
  EXPECT_TRUE(driver.TakeMessages().isEmpty());
}

}  // namespace
