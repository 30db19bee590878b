// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A message box as the user saw it.
struct SeenMessage {
  enum class Icon { None, Warning, Information, Error, Other };

  std::wstring title;
  std::wstring text;
  Icon icon = Icon::None;
  bool ok_only = false;

  friend bool operator==(const SeenMessage&, const SeenMessage&) = default;
};

std::string Describe(const std::vector<SeenMessage>& messages);

// Watches the thread's windows from a timer, which the modal loop of a message box keeps
// dispatching: each message box that appears is read (title, text, icon, buttons) and closed by
// pressing Enter on it, so a test never hangs on one.
class MessageBoxCloser {
 public:
  MessageBoxCloser();
  ~MessageBoxCloser();
  MessageBoxCloser(const MessageBoxCloser&) = delete;
  MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

  std::vector<SeenMessage> Take();
  // In a child process: any message box ends the process with kExitOnMessage.
  void FailOnMessage() { fail_on_message_ = true; }

  static constexpr UINT kExitOnMessage = 4;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Poll();
  void Read(HWND box);

  HWND window_ = nullptr;  // message-only, carries the timer
  std::vector<SeenMessage> seen_;
  std::vector<HWND> closing_;  // boxes already read and sent Enter
  bool fail_on_message_ = false;
};
