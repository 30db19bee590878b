// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's start-up, as the program itself starts: until its window is on screen.
#include "form_inv.h"
#include "platform/platform.h"
#include "startup_probe.h"

int main(int argc, char** argv) {
  const auto probe = bench::StartupProbe::Begin(argv);
  platform::Application app(argc, argv);
  if (!app.Ready()) {
    return 1;
  }
  const auto form = platform::Open(FormInv::Layout(), FormInv::Create);
  return probe.Report();
}
