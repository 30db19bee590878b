// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// What only Qt decides about the window: the faces it resolves for the Chinese names have the
// glyphs, each box's label hands it the focus by its access key, Qt's own texts, and the input
// box's context menu freed once closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "measured_contrast.h"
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

// Each font names an installed family, not a face Qt must look for through fontconfig.
TEST(QtWindow, EveryControlsFontNamesAnInstalledFamily) {
  QtFormDriver driver;
  const QStringList installed = QFontDatabase::families();
  for (const char* name :
       {"Label1", "Label2", "Text1", "Label3", "Text2", "Command1", "Command2", "Command3"}) {
    const QWidget* control = driver.Window()->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(installed.contains(control->font().family()))
        << name << " names " << control->font().family().toStdString();
  }
}

TEST(QtWindow, BoxesAreTheBuddiesOfTheirLabels) {
  QtFormDriver driver;
  EXPECT_EQ(driver.Label("Label2")->buddy(), driver.Edit("Text1"));
  EXPECT_EQ(driver.Label("Label3")->buddy(), driver.Edit("Text2"));
}

// Qt's own texts are Chinese like the rest of the window, whatever the locale (the suite runs
// under C.UTF-8): the warning's and the About box's button, and the input box's context menu.
TEST(QtWindow, QtsOwnTextsAreChinese) {
  QtFormDriver driver;
  driver.TypeInto("Text1", QStringLiteral("0"));
  driver.Key(Qt::Key_Return);
  driver.Click("Command3");
  ASSERT_EQ(driver.TakeMessages().size(), 2);
  EXPECT_EQ(driver.SeenButtonTexts(),
            QStringList({QStringLiteral("确定"), QStringLiteral("确定")}));

  QLineEdit* edit = driver.Edit("Text1");
  edit->setText(QStringLiteral("0.02734"));
  edit->selectAll();
  const QStringList entries = driver.ContextMenuEntries("Text1");
  EXPECT_EQ(entries, QStringList({QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"),
                                  QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"),
                                  QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                                  QStringLiteral("全选")}))
      << entries.join(QLatin1Char('|')).toStdString();
}

// Each right-click on the input box makes a menu; closing it must free it, or every click
// leaves one more hidden window behind for the rest of the run.
TEST(QtWindow, ContextMenuIsFreedOnceClosed) {
  QtFormDriver driver;
  QLineEdit* edit = driver.Edit("Text1");
  const auto menus = [] {
    QList<QMenu*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* menu = qobject_cast<QMenu*>(window)) {
        found << menu;
      }
    }
    return found;
  };
  for (int click = 1; click <= 3; ++click) {
    const QPoint at = edit->rect().center();
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &open);
    const QList<QMenu*> shown = menus();
    ASSERT_EQ(shown.size(), 1) << "click " << click;
    const QPointer<QMenu> menu = shown.front();
    EXPECT_TRUE(menu->isVisible()) << "click " << click;
    menu->close();
    // Freed by deleteLater, which runs once the posted deletions are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull()) << "click " << click;
    EXPECT_TRUE(menus().isEmpty()) << "click " << click << ": " << menus().size() << " menus";
  }
}

namespace {

double Contrast(QRgb a, QRgb b) {
  return scenario::Contrast(scenario::Luminance(qRed(a), qGreen(a), qBlue(a)),
                            scenario::Luminance(qRed(b), qGreen(b), qBlue(b)));
}

using Drawn = scenario::Drawn<QRgb>;

Drawn DrawnTitle(QtFormDriver& driver) {
  driver.Settle();
  const QImage image = driver.Window()->grab(driver.Label("Label1")->geometry()).toImage();
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ++counts[image.pixel(x, y) | 0xff000000u];
    }
  }
  return scenario::FromPixelCounts(counts, Contrast);
}

// qt6ct's "darker" scheme, as qt6ct hands it to programs: its colours in QPalette's role order.
std::optional<QPalette> Qt6ctDarker() {
  QFile file(QStringLiteral("/usr/share/qt6ct/colors/darker.conf"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return std::nullopt;
  }
  QPalette palette;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1String("active_colors="))) {
      const QStringList colours = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
      for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role) {
        palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(colours[role].trimmed()));
      }
    }
  }
  return palette;
}

std::string Hex(QRgb pixel) { return QColor(pixel).name().toStdString(); }

}  // namespace

// The title's blue stays exactly as designed where it is readable, and gives way to a lighter
// blue of the same hue where a dark scheme would swallow it, following the scheme at run time.
TEST(QtWindow, TitleReadableOnLightAndDarkSchemes) {
  const auto darker = Qt6ctDarker();
  ASSERT_TRUE(darker.has_value()) << "qt6ct's colour schemes are missing (package qt6ct)";
  const std::unique_ptr<QStyle> adwaita_dark(QStyleFactory::create(QStringLiteral("Adwaita-Dark")));
  ASSERT_NE(adwaita_dark, nullptr) << "the Adwaita-Dark style is missing (package adwaita-qt6)";
  const QPalette light = QApplication::palette();

  QtFormDriver driver;
  const Drawn plain = DrawnTitle(driver);
  EXPECT_EQ(plain.text, qRgb(0, 0, 255)) << Hex(plain.text) << " on " << Hex(plain.background);
  std::printf("light: %s on %s, %.2f:1\n", Hex(plain.text).c_str(), Hex(plain.background).c_str(),
              plain.contrast);

  const std::pair<const char*, QPalette> dark[] = {
      {"qt6ct darker", *darker}, {"Adwaita-Dark", adwaita_dark->standardPalette()}};
  for (const auto& [name, palette] : dark) {
    QApplication::setPalette(palette);
    const Drawn seen = DrawnTitle(driver);
    std::printf("%s: %s on %s, %.2f:1\n", name, Hex(seen.text).c_str(),
                Hex(seen.background).c_str(), seen.contrast);
    EXPECT_EQ(seen.background, palette.color(QPalette::Window).rgb()) << name;
    EXPECT_GE(seen.contrast, 4.5) << name << ": " << Hex(seen.text);
    // The same hue: blue mixed with white keeps red and green equal and blue full.
    EXPECT_EQ(qRed(seen.text), qGreen(seen.text)) << name << ": " << Hex(seen.text);
    EXPECT_EQ(qBlue(seen.text), 255) << name << ": " << Hex(seen.text);
  }

  QApplication::setPalette(light);
  EXPECT_EQ(DrawnTitle(driver).text, qRgb(0, 0, 255)) << "back on the light scheme";
}

// A style switched while the program runs brings its own palette: the title follows it, to a
// readable blue on Adwaita-Dark's dark face and back to the designed blue.
TEST(QtWindow, TitleFollowsAStyleChange) {
  QtFormDriver driver;
  const QString before = QApplication::style()->name();
  ASSERT_EQ(DrawnTitle(driver).text, qRgb(0, 0, 255)) << before.toStdString();

  QStyle* dark = QStyleFactory::create(QStringLiteral("Adwaita-Dark"));
  ASSERT_NE(dark, nullptr) << "the Adwaita-Dark style is missing (package adwaita-qt6)";
  const QColor dark_window = dark->standardPalette().color(QPalette::Window);
  QApplication::setStyle(dark);  // the application owns it from here
  const Drawn seen = DrawnTitle(driver);
  std::printf("style Adwaita-Dark: %s on %s, %.2f:1\n", Hex(seen.text).c_str(),
              Hex(seen.background).c_str(), seen.contrast);
  EXPECT_EQ(seen.background, dark_window.rgb());
  EXPECT_GE(seen.contrast, 4.5) << Hex(seen.text);
  EXPECT_EQ(qRed(seen.text), qGreen(seen.text)) << Hex(seen.text);
  EXPECT_EQ(qBlue(seen.text), 255) << Hex(seen.text);

  QApplication::setStyle(before);
  EXPECT_EQ(DrawnTitle(driver).text, qRgb(0, 0, 255)) << "back on " << before.toStdString();
}
