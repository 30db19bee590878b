// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form_inv.h"
#include "message_box_closer.h"
#include "platform/platform.h"

// Opens the calculator window as the program does and drives it with input messages posted to
// the control that has the keyboard focus, or to a button under the "mouse": they take the
// program's own path through its event pump, the dialog manager and the controls. Every message
// box is recorded and closed with Enter.
class Win32FormDriver {
 public:
  using Control = FormInv::Control;

  Win32FormDriver();
  ~Win32FormDriver();
  Win32FormDriver(const Win32FormDriver&) = delete;
  Win32FormDriver& operator=(const Win32FormDriver&) = delete;

  [[nodiscard]] HWND Window() const { return window_; }
  // The form's child windows in z-order, which is the order of the control table.
  [[nodiscard]] const std::vector<HWND>& Children() const { return children_; }
  [[nodiscard]] HWND Handle(Control control) const;
  [[nodiscard]] std::wstring Text(Control control) const;
  [[nodiscard]] std::optional<Control> Focused() const;
  // Start and end of a text box's selection.
  [[nodiscard]] std::pair<int, int> Selection(Control control) const;

  // Replaces the input text as a user would: into the box, select all, then type.
  void TypeInto(Control edit, std::wstring_view text);
  // A key pressed and released; extended for the keypad's Enter.
  void Key(WORD key, bool extended = false);
  // The key with Shift held.
  void ShiftKey(WORD key);
  // The key with Ctrl held.
  void ControlKey(WORD key);
  // Alt and a letter: an access key.
  void AltKey(wchar_t letter);
  // Left button down and up in the middle of a control, with time for the focus events between.
  void Click(Control control);
  // A click whose press and release arrive together (a tap, a quick click, a remote desktop):
  // the release is already waiting when the focus change the press made is handled.
  void QuickClick(Control control);
  // Lets the posted input, the queued focus changes and their handlers run, until the queue has
  // been quiet for a moment.
  void Settle();
  // One event pump, as a handler runs it.
  void Pump() { form_->Window().PumpEvents(); }

  std::vector<SeenMessage> TakeMessages() { return closer_.Take(); }
  void FailOnMessage() { closer_.FailOnMessage(); }

 private:
  void Post(HWND target, UINT message, WPARAM wparam, LPARAM lparam);
  void KeyWith(BYTE modifier, WORD key);
  // The mouse moved to the middle of target and its left button pressed; where, for the release.
  LPARAM PressMouse(HWND target);

  MessageBoxCloser closer_;
  std::unique_ptr<platform::OpenForm> form_;
  HWND window_ = nullptr;
  std::vector<HWND> children_;
};
