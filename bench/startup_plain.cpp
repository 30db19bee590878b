// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for the calculator's start-up: a plain Qt Widgets window with the same eight
// controls, texts, fonts, colour and size, written straight against Qt, with none of the
// calculator's own machinery (no form core, handlers, translations or icon).
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <string_view>

#include "form_inv.h"
#include "startup_probe.h"

namespace {

constexpr double kTwipsPerInch = 1440;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The families the calculator's Windows face names resolve to on Debian (font_substitutes.cpp,
// with the fonts of scripts/deps.sh), named directly as a plain Qt program would.
QFont FontFor(const platform::Font& font) {
  const bool title = font.face == std::string_view("幼圆");
  QFont qfont(title ? QStringLiteral("WenQuanYi Micro Hei") : QStringLiteral("AR PL UMing CN"));
  qfont.setPointSizeF(font.points);
  return qfont;
}

}  // namespace

int main(int argc, char** argv) {
  const auto probe = bench::StartupProbe::Begin(argv);
  QApplication app(argc, argv);
  const platform::FormSpec& spec = FormInv::Layout();
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
  const auto px = [dpi](int twips) { return qRound(twips * dpi / kTwipsPerInch); };

  QWidget window;
  window.setWindowTitle(FromUtf8(spec.caption));
  window.setFixedSize(px(spec.client_width), px(spec.client_height));
  window.setFont(FontFor(spec.font));
  for (const platform::ControlSpec& c : spec.controls) {
    QWidget* widget = nullptr;
    switch (c.kind) {
      case platform::ControlKind::Label:
        widget = new QLabel(FromUtf8(c.text), &window);
        break;
      case platform::ControlKind::TextBox:
        widget = new QLineEdit(FromUtf8(c.text), &window);
        break;
      case platform::ControlKind::Button:
        widget = new QPushButton(FromUtf8(c.text), &window);
        break;
    }
    widget->setGeometry(px(c.bounds.left), px(c.bounds.top), px(c.bounds.width),
                        px(c.bounds.height));
    if (c.font != nullptr) {
      widget->setFont(FontFor(*c.font));
    }
    if (c.colour) {
      QPalette palette = widget->palette();
      palette.setColor(QPalette::WindowText,
                       QColor(c.colour->red, c.colour->green, c.colour->blue));
      widget->setPalette(palette);
    }
  }
  window.show();
  return probe.Report();
}
