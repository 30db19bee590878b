// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_substitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace platform::qt {

void InstallFontSubstitutes() {
  // 宋体 is a serif (Ming) face; 幼圆 a rounded sans.
  QFont::insertSubstitutions(
      QStringLiteral("宋体"),
      {QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("AR PL UMing CN"),
       QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
       QStringLiteral("Noto Sans CJK SC")});
  QFont::insertSubstitutions(QStringLiteral("幼圆"),
                             {QStringLiteral("YouYuan"), QStringLiteral("WenQuanYi Micro Hei"),
                              QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UKai CN"),
                              QStringLiteral("AR PL UMing CN")});
}

QString InstalledFamily(const QString& face) {
  // Spelt as the font database spells it (Qt keeps substitutes in lower case).
  const QStringList installed = QFontDatabase::families();
  QStringList wanted(face);
  wanted += QFont::substitutes(face);
  for (const QString& family : wanted) {
    for (const QString& name : installed) {
      if (name.compare(family, Qt::CaseInsensitive) == 0) {
        return name;
      }
    }
  }
  return face;
}

}  // namespace platform::qt
