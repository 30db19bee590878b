// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt Widgets program does to show a window of the calculator's client size; the
// yardstick for the calculator's own start-up.
#include <QApplication>
#include <QWidget>

#include "startup_probe.h"

namespace {

constexpr int kClientWidth = 313;  // pixels at 96 dpi
constexpr int kClientHeight = 167;

}  // namespace

int main(int argc, char** argv) {
  const auto probe = bench::StartupProbe::Begin(argv);
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(kClientWidth, kClientHeight);
  window.show();
  return probe.Report();
}
