// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <string>
#include <string_view>

namespace platform::qt {

// Qt ends the program with a fatal message (an abort, and a core where cores are kept) when no
// platform plugin starts, after several lines of warnings; the libraries below it write to
// standard error directly. While a watch lives (around the construction of the application),
// standard error goes to a scratch file and Qt's messages are watched: a fatal one becomes one
// line, "<program>: cannot start on the <target>: <reason>", and exit code 1; otherwise
// everything is passed on as it was written once the watch ends.
class StartupWatch {
 public:
  StartupWatch(std::string_view program, std::string target);
  ~StartupWatch();
  StartupWatch(const StartupWatch&) = delete;
  StartupWatch& operator=(const StartupWatch&) = delete;

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
  void Remember(const QString& message);
  [[nodiscard]] std::string Reason(const QString& fatal) const;
  void RestoreStderr();

  static inline StartupWatch* instance_ = nullptr;
  std::string program_;
  std::string target_;
  std::FILE* scratch_ = nullptr;
  int saved_stderr_ = -1;
  QtMessageHandler previous_ = nullptr;
  QString reason_;
};

}  // namespace platform::qt
