// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shown_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace bench {
namespace {

// The first visible top-level window, provided that all visible ones are exposed.
QWindow* ExposedWindow() {
  QWindow* first = nullptr;
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (!window->isVisible()) {
      continue;
    }
    if (!window->isExposed()) {
      return nullptr;
    }
    if (first == nullptr) {
      first = window;
    }
  }
  return first;
}

}  // namespace

QWindow* WaitUntilShown(std::chrono::milliseconds timeout) {
  bool timed_out = false;
  // Wakes the blocking wait below if the window never shows.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&timed_out] { timed_out = true; });
  deadline.start(timeout);

  QWindow* window = ExposedWindow();
  while (window == nullptr && !timed_out) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window = ExposedWindow();
  }
  if (window != nullptr) {
    QCoreApplication::processEvents();
  }
  return window;
}

}  // namespace bench
