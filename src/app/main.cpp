// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_inv.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  platform::Application app(argc, argv);
  if (!app.Ready()) {
    return 1;
  }
  const auto form = platform::Open(FormInv::Layout(), FormInv::Create);
  if (!form) {
    return 1;
  }
  return app.Run();
}
