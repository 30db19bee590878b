// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup_watch.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

namespace platform::qt {

StartupWatch::StartupWatch(std::string_view program, std::string target)
    : program_(program), target_(std::move(target)), scratch_(std::tmpfile()) {
  // Set before the handler is installed, because Handle dereferences it without a check.
  instance_ = this;
  // Text still buffered belongs to the real standard error, so it goes out before the descriptor
  // is redirected.
  std::fflush(stderr);
  if (scratch_ != nullptr) {
    // Without a scratch file nothing is redirected, and saved_stderr_ stays -1, which makes
    // RestoreStderr do nothing.
    saved_stderr_ = dup(STDERR_FILENO);
    dup2(fileno(scratch_), STDERR_FILENO);
  }
  previous_ = qInstallMessageHandler(&StartupWatch::Handle);
}

StartupWatch::~StartupWatch() {
  // The handler goes first, so no message reaches Handle once instance_ is null. Standard error is
  // restored before the replay, or the copy would be written back into the scratch file being
  // read.
  qInstallMessageHandler(previous_);
  RestoreStderr();
  if (scratch_ != nullptr) {
    std::rewind(scratch_);
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), scratch_)) > 0) {
      std::fwrite(buffer.data(), 1, read, stderr);
    }
    std::fclose(scratch_);
  }
  instance_ = nullptr;
}

void StartupWatch::Handle(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
  StartupWatch& self = *instance_;
  if (type != QtFatalMsg) {
    self.Remember(message);
    self.previous_(type, context, message);
    return;
  }
  // The report must reach the real standard error. _Exit then skips the destructor, so the
  // collected warnings are not replayed, and Handle never returns to Qt, which would abort after a
  // fatal message.
  self.RestoreStderr();
  const std::string line =
      self.program_ + ": cannot start on the " + self.target_ + ": " + self.Reason(message) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// The first specific warning: "could not connect to display :99", "Failed to create
// wl_display (No such file or directory)", "Could not find the Qt platform plugin ...".
void StartupWatch::Remember(const QString& message) {
  // The first message kept is never replaced; the general one is passed over so that it cannot
  // take the place of a specific one.
  if (reason_.isEmpty() && !message.startsWith(QStringLiteral("Could not load the Qt platform"))) {
    reason_ = message;
  }
}

std::string StartupWatch::Reason(const QString& fatal) const {
  if (reason_.startsWith(QStringLiteral("Could not find the Qt platform plugin"))) {
    const auto available = fatal.indexOf(QStringLiteral("Available platform plugins are:"));
    // "Available platform plugins are: xcb, offscreen." gives "xcb, offscreen": the part after the
    // first colon, trimmed, without the full stop.
    QString plugins = available >= 0 ? fatal.mid(available).section(':', 1).trimmed() : "";
    if (plugins.endsWith('.')) {
      plugins.chop(1);
    }
    return "Qt has no such platform plugin (it has " + plugins.toStdString() + ")";
  }
  // simplified() turns line breaks and runs of spaces into single spaces, keeping the report on
  // one line.
  return reason_.isEmpty() ? std::string("Qt's platform plugin did not start")
                           : reason_.simplified().toStdString();
}

void StartupWatch::RestoreStderr() {
  if (saved_stderr_ >= 0) {
    // Flushed while the descriptor still points at the scratch file, so buffered text lands there.
    // Resetting to -1 makes a second call harmless.
    std::fflush(stderr);
    dup2(saved_stderr_, STDERR_FILENO);
    close(saved_stderr_);
    saved_stderr_ = -1;
  }
}

}  // namespace platform::qt
