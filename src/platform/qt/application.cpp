// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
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
constexpr std::string_view kX11Platform = "xcb";

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool Set(const char* name) { return !Variable(name).empty(); }

// The value of Qt's option `name` ("-platform"), which Qt also reads with two dashes; the last
// one counts, as in Qt.
std::optional<std::string_view> OptionValue(int argc, char** argv, std::string_view name) {
  std::optional<std::string_view> value;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.starts_with("--")) {
      argument.remove_prefix(1);
    }
    if (argument == name) {
      value = argv[++i];
    }
  }
  return value;
}

// Where the window is to go: the options first, whatever the environment says.
struct Choice {
  std::optional<std::string_view> platform;  // -platform, else QT_QPA_PLATFORM
  std::optional<std::string_view> display;   // -display
};

Choice Choose(int argc, char** argv) {
  Choice choice{.platform = OptionValue(argc, argv, "-platform"),
                .display = OptionValue(argc, argv, "-display")};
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
void PreferX11(int argc, char** argv, Choice& choice) {
  const bool chosen_on_command_line = OptionValue(argc, argv, "-platform").has_value();
  if (!chosen_on_command_line && (choice.display || (Set("DISPLAY") && !choice.platform))) {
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

// Qt ends the program with a fatal message (an abort, and a core where cores are kept) when no
// platform plugin starts, after several lines of warnings; the libraries below it write to
// standard error directly. While the application is being constructed, standard error goes to
// a scratch file and Qt's messages are watched: a fatal one becomes one line and exit code 1,
// and otherwise everything is passed on as it was written.
class StartupWatch {
 public:
  explicit StartupWatch(std::string target) : target_(std::move(target)) {
    instance_ = this;
    std::fflush(stderr);
    scratch_ = std::tmpfile();
    if (scratch_ != nullptr) {
      saved_stderr_ = dup(STDERR_FILENO);
      dup2(fileno(scratch_), STDERR_FILENO);
    }
    previous_ = qInstallMessageHandler(&StartupWatch::Handle);
  }

  ~StartupWatch() {
    qInstallMessageHandler(previous_);
    RestoreStderr();
    if (scratch_ != nullptr) {
      std::rewind(scratch_);
      char buffer[4096];
      std::size_t read = 0;
      while ((read = std::fread(buffer, 1, sizeof buffer, scratch_)) > 0) {
        std::fwrite(buffer, 1, read, stderr);
      }
      std::fclose(scratch_);
    }
    instance_ = nullptr;
  }

  StartupWatch(const StartupWatch&) = delete;
  StartupWatch& operator=(const StartupWatch&) = delete;

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    StartupWatch& self = *instance_;
    if (type != QtFatalMsg) {
      self.Remember(message);
      self.previous_(type, context, message);
      return;
    }
    self.RestoreStderr();
    const std::string line = std::string(kApplicationName) + ": cannot start on the " +
                             self.target_ + ": " + self.Reason(message) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }

  // The first specific warning: "could not connect to display :99", "Failed to create
  // wl_display (No such file or directory)", "Could not find the Qt platform plugin ...".
  void Remember(const QString& message) {
    if (reason_.isEmpty() &&
        !message.startsWith(QStringLiteral("Could not load the Qt platform"))) {
      reason_ = message;
    }
  }

  [[nodiscard]] std::string Reason(const QString& fatal) const {
    if (reason_.startsWith(QStringLiteral("Could not find the Qt platform plugin"))) {
      const auto available = fatal.indexOf(QStringLiteral("Available platform plugins are:"));
      QString plugins = available >= 0 ? fatal.mid(available).section(':', 1).trimmed() : "";
      if (plugins.endsWith('.')) {
        plugins.chop(1);
      }
      return "Qt has no such platform plugin (it has " + plugins.toStdString() + ")";
    }
    return reason_.isEmpty() ? std::string("Qt's platform plugin did not start")
                             : reason_.simplified().toStdString();
  }

  void RestoreStderr() {
    if (saved_stderr_ >= 0) {
      std::fflush(stderr);
      dup2(saved_stderr_, STDERR_FILENO);
      close(saved_stderr_);
      saved_stderr_ = -1;
    }
  }

  static inline StartupWatch* instance_ = nullptr;
  std::string target_;
  std::FILE* scratch_ = nullptr;
  int saved_stderr_ = -1;
  QtMessageHandler previous_ = nullptr;
  QString reason_;
};

}  // namespace

struct Application::Impl {
  std::optional<QApplication> app;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  Choice choice = Choose(argc, argv);
  if (!HaveDisplay(choice)) {
    std::fputs(
        "inverse-involute: no display found; start it in a desktop session, or under a virtual "
        "one with: xvfb-run -a inverse-involute\n",
        stderr);
    return;
  }
  QCoreApplication::setApplicationName(FromUtf8(kApplicationName));
  QGuiApplication::setDesktopFileName(FromUtf8(kDesktopFileName));
  PreferX11(argc, argv, choice);
  {
    const StartupWatch watch(Target(choice));
    impl_->app.emplace(argc, argv);
  }
  qt::InstallFontSubstitutes();
}

Application::~Application() = default;

bool Application::Ready() const { return impl_->app.has_value(); }

int Application::Run() { return Ready() ? QApplication::exec() : EXIT_FAILURE; }

}  // namespace platform
