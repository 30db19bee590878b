// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform::qt {

// Qt's own texts (message box buttons, the input box's context menu) in Simplified Chinese,
// whatever the locale, as every other text of the window is. Without the translations installed
// Qt's English stays; the program runs all the same. Installing twice does nothing.
void InstallChineseTranslations();

}  // namespace platform::qt
