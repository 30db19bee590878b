// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "font_substitutes.h"
#include "platform/platform.h"

namespace platform {
namespace {

// The desktop entry's id (its file name without .desktop): the Wayland app id, and on X11 the
// hint that ties the window to its launcher. The window class is the program's name, also when
// it is started under another name; the entry's StartupWMClass names that class.
constexpr std::string_view kDesktopFileName = INVCALC_DESKTOP_FILE_NAME;
constexpr std::string_view kApplicationName = INVCALC_APPLICATION_NAME;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Qt aborts with a long message when it finds no display; say it plainly instead.
bool HaveDisplay() { return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

}  // namespace

struct Application::Impl {
  std::optional<QApplication> app;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  if (!HaveDisplay()) {
    std::fputs(
        "inverse-involute: no display found; start it in a desktop session, or under a virtual "
        "one with: xvfb-run -a inverse-involute\n",
        stderr);
    return;
  }
  QCoreApplication::setApplicationName(FromUtf8(kApplicationName));
  QGuiApplication::setDesktopFileName(FromUtf8(kDesktopFileName));
  impl_->app.emplace(argc, argv);
  qt::InstallFontSubstitutes();
}

Application::~Application() = default;

bool Application::Ready() const { return impl_->app.has_value(); }

int Application::Run() { return Ready() ? QApplication::exec() : EXIT_FAILURE; }

}  // namespace platform
