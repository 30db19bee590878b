// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform::qt {

// Maps the Windows face names the forms use onto CJK faces that Linux desktops have.
void InstallFontSubstitutes();

}  // namespace platform::qt
