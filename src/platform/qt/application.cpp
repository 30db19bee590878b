// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "font_substitutes.h"
#include "platform/platform.h"
#include "translations.h"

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

bool PlatformArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") {
      return true;
    }
  }
  return false;
}

// Where an X server is there (XWayland in a Wayland session), the window goes there unless the
// user chose a platform: on Wayland the compositor places it wherever it likes, not centred,
// and Qt draws its own title bar, with a maximize button. Qt reads the choice when the
// application is constructed.
void PreferX11(int argc, char** argv) {
  if (Set("DISPLAY") && !Set("QT_QPA_PLATFORM") && !PlatformArgument(argc, argv)) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
}

// With no session bus to be found, libdbus (which Qt's accessibility and theme code use) would
// start one of its own on an X display: dbus-launch writes ~/.dbus/session-bus/ and leaves a
// dbus-daemon running after the program ends. An address it cannot use stops that; a real bus,
// named in the environment or at $XDG_RUNTIME_DIR/bus where libdbus looks next, is left alone.
void NoSessionBusOfOurOwn() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) {
    return;
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr && *runtime != '\0') {
    struct stat bus {};
    const std::string path = std::string(runtime) + "/bus";
    if (stat(path.c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) {
      return;
    }
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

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
  PreferX11(argc, argv);
  NoSessionBusOfOurOwn();
  impl_->app.emplace(argc, argv);
  qt::InstallFontSubstitutes();
  qt::InstallChineseTranslations();
}

Application::~Application() = default;

bool Application::Ready() const { return impl_->app.has_value(); }

int Application::Run() { return Ready() ? QApplication::exec() : EXIT_FAILURE; }

}  // namespace platform
