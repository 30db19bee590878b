// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "font_substitutes.h"
#include "platform/platform.h"
#include "qt_text.h"
#include "startup_watch.h"
#include "translations.h"

namespace platform {
namespace {

// The desktop entry's id (its file name without .desktop): the Wayland app id, and on X11 the
// hint that ties the window to its launcher. The window class is the program's name, also when
// it is started under another name; the entry's StartupWMClass names that class.
constexpr std::string_view kDesktopFileName = INVCALC_DESKTOP_FILE_NAME;
constexpr std::string_view kApplicationName = INVCALC_APPLICATION_NAME;
constexpr std::string_view kX11Platform = "xcb";

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool Set(const char* name) { return !Variable(name).empty(); }

// The value of Qt's option `name` ("-platform"), which Qt also reads with two dashes; the last
// one counts, as in Qt.
std::optional<std::string_view> OptionValue(std::span<char* const> arguments,
                                            std::string_view name) {
  std::optional<std::string_view> value;
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument.starts_with("--")) {
      argument.remove_prefix(1);
    }
    if (argument == name) {
      value = arguments[++i];
    }
  }
  return value;
}

// Where the window is to go: the options first, whatever the environment says.
struct Choice {
  std::optional<std::string_view> platform;  // -platform, else QT_QPA_PLATFORM
  std::optional<std::string_view> display;   // -display
  bool platform_option = false;              // -platform was given
};

Choice Choose(std::span<char* const> arguments) {
  Choice choice{.platform = OptionValue(arguments, "-platform"),
                .display = OptionValue(arguments, "-display")};
  choice.platform_option = choice.platform.has_value();
  if (!choice.platform && Set("QT_QPA_PLATFORM")) {
    choice.platform = Variable("QT_QPA_PLATFORM");
  }
  return choice;
}

bool HaveDisplay(const Choice& choice) {
  return choice.platform || choice.display || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// Where an X server is there (XWayland in a Wayland session), the window goes there unless the
// user chose a platform: on Wayland the compositor places it wherever it likes, not centred,
// and Qt draws its own title bar, with a maximize button. -display names an X server, so it
// goes there too, unless -platform says otherwise. Qt reads the choice when the application is
// constructed.
void PreferX11(Choice& choice) {
  if (!choice.platform_option && (choice.display || (Set("DISPLAY") && !choice.platform))) {
    qputenv("QT_QPA_PLATFORM", kX11Platform.data());
    choice.platform = kX11Platform;
  }
}

// What the user is told when Qt finds no usable platform: the display or platform it tried.
std::string Target(const Choice& choice) {
  const std::string_view platform = choice.platform.value_or("");
  const std::string_view plugin = platform.substr(0, platform.find(':'));
  if (plugin == kX11Platform) {
    const std::string_view display = choice.display.value_or(Variable("DISPLAY"));
    return display.empty() ? "X11 display (DISPLAY is unset)"
                           : "X11 display " + std::string(display);
  }
  if (plugin.empty() || plugin.starts_with("wayland")) {
    const std::string_view display = Variable("WAYLAND_DISPLAY");
    return "Wayland display " + std::string(display.empty() ? "wayland-0" : display);
  }
  return "platform " + std::string(platform);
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

// A folder Qt takes as the runtime folder without a word: a directory of the user's own, not a
// link, that only the user may enter (mode 0700).
bool PrivateFolder(const std::string& path) {
  struct stat folder {};
  constexpr mode_t kPermissions = 07777;
  return !path.empty() && lstat(path.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
         folder.st_uid == geteuid() && (folder.st_mode & kPermissions) == S_IRWXU;
}

// As it starts, Qt looks in the runtime folder ($XDG_RUNTIME_DIR) for Flatpak's marker file.
// Where that is unset (under sudo, or in a root shell) or names a folder open to others, Qt warns
// on stderr and makes $TMPDIR/runtime-$USER instead; a folder named but missing, it makes. On X11
// and offscreen that look is all the program's start asks of the folder, so while Qt starts it is
// shown one that is there already: the runtime folder the login made, or else the home folder
// where that is as private (Debian makes homes 0700). The user's setting is back once Qt has
// started. Wayland keeps the user's: its socket is found there. Nor is it changed where libdbus
// would look in it for the session bus.
class RuntimeFolderWhileQtStarts {
 public:
  explicit RuntimeFolderWhileQtStarts(const Choice& choice) {
    const std::string_view platform = choice.platform.value_or("");
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    if (platform.empty() || platform.starts_with("wayland") ||
        std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr ||
        PrivateFolder(current != nullptr ? current : "")) {
      return;
    }
    const char* home = std::getenv("HOME");
    for (const std::string& candidate :
         {"/run/user/" + std::to_string(geteuid()), std::string(home != nullptr ? home : "")}) {
      if (PrivateFolder(candidate)) {
        if (current != nullptr) {
          saved_ = current;
        }
        replaced_ = true;
        setenv("XDG_RUNTIME_DIR", candidate.c_str(), 1);
        return;
      }
    }
  }

  ~RuntimeFolderWhileQtStarts() {
    if (!replaced_) {
      return;
    }
    if (saved_) {
      setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

  RuntimeFolderWhileQtStarts(const RuntimeFolderWhileQtStarts&) = delete;
  RuntimeFolderWhileQtStarts& operator=(const RuntimeFolderWhileQtStarts&) = delete;

 private:
  std::optional<std::string> saved_;
  bool replaced_ = false;
};

}  // namespace

struct Application::Impl {
  std::optional<QApplication> app;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  Choice choice = Choose(std::span(argv, static_cast<std::size_t>(argc)));
  if (!HaveDisplay(choice)) {
    std::fputs(
        "inverse-involute: no display found; start it in a desktop session, or under a virtual "
        "one with: xvfb-run -a inverse-involute\n",
        stderr);
    return;
  }
  QCoreApplication::setApplicationName(qt::ToQString(kApplicationName));
  QGuiApplication::setDesktopFileName(qt::ToQString(kDesktopFileName));
  PreferX11(choice);
  NoSessionBusOfOurOwn();
  {
    const RuntimeFolderWhileQtStarts runtime(choice);
    const qt::StartupWatch watch(kApplicationName, Target(choice));
    impl_->app.emplace(argc, argv);
  }
  qt::InstallFontSubstitutes();
  qt::InstallChineseTranslations();
}

Application::~Application() = default;

bool Application::Ready() const { return impl_->app.has_value(); }

int Application::Run() { return Ready() ? QApplication::exec() : EXIT_FAILURE; }

}  // namespace platform
