// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt form window's copy to the system clipboard.
#include <QClipboard>
#include <QGuiApplication>

#include "form_window.h"

namespace platform::qt {

void FormWindow::PutOnClipboard(std::string_view text) {
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace platform::qt
