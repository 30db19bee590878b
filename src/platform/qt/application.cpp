#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "font_substitutes.h"
#include "platform/platform.h"

namespace platform {
namespace {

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
  impl_->app.emplace(argc, argv);
  qt::InstallFontSubstitutes();
}

Application::~Application() = default;

bool Application::Ready() const { return impl_->app.has_value(); }

int Application::Run() { return Ready() ? QApplication::exec() : EXIT_FAILURE; }

}  // namespace platform
