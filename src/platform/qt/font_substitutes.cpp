// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_substitutes.h"

#include <QFont>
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

}  // namespace platform::qt
