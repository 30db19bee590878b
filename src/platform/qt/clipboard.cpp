// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt form window's copy to the system clipboard.
#include <QClipboard>
#include <QGuiApplication>

#include "form_window.h"
#include "qt_text.h"

namespace platform::qt {

void FormWindow::PutOnClipboard(std::string_view text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

}  // namespace platform::qt
