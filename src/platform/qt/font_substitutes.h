// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace platform::qt {

// Maps the Windows face names the forms use onto CJK faces that Linux desktops have.
void InstallFontSubstitutes();

// The family a font of the Windows face `face` names: the face where it is installed, else the
// first installed of its substitutes, else the face itself (and Qt substitutes as it can). A
// font that names an installed family spares Qt's search through fontconfig's fallbacks, which
// it runs, for each script of the text, for a face it cannot find and again for the substitute
// it comes to, at a cost that grows with the fonts and fontconfig rules installed.
QString InstalledFamily(const QString& face);

}  // namespace platform::qt
