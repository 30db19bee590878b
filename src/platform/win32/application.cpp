// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>

#include <optional>

#include "message_dispatch.h"
#include "platform/platform.h"
#include "running_mark.h"

namespace platform {

struct Application::Impl {
  bool ready = false;
  // Held while the program runs (the installer waits for it).
  std::optional<win32::RunningMark> running;
};

// The manifest asks for Common Controls 6 and per-monitor DPI awareness; the tool tip class
// needs the library initialised.
Application::Application(int& /*argc*/, char** /*argv*/) : impl_(std::make_unique<Impl>()) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  impl_->ready = InitCommonControlsEx(&controls) != FALSE;
  impl_->running.emplace(INVCALC_RUNNING_MUTEX);
}

Application::~Application() = default;

bool Application::Ready() const { return impl_->ready; }

int Application::Run() {
  if (!Ready()) {
    return EXIT_FAILURE;
  }
  MSG msg;
  for (;;) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      return static_cast<int>(msg.wParam);
    }
    if (got == -1) {
      return EXIT_FAILURE;
    }
    win32::Dispatch(msg);
  }
}

}  // namespace platform
