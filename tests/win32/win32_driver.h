// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <memory>

#include "driver.h"
#include "win32_form_driver.h"

// The scenarios' driver on Win32: the real window, played with input messages posted the way
// the program's own event pump takes them; see Win32FormDriver.
class Win32Driver final : public scenario::Driver {
 public:
  // On a fresh window of its own.
  Win32Driver();
  // On the window a child process has opened.
  explicit Win32Driver(Win32FormDriver& form) : form_(form) {}

  // Mouse and window manager.
  void Click(scenario::Control control) override { form_.Click(control); }
  void QuickClick(scenario::Control control) override { form_.QuickClick(control); }
  void CloseBox() override;
  // Keyboard.
  void Type(std::string_view text) override;
  void TypeCharacter(std::string_view character) override;
  void Press(scenario::Key key) override;
  void Alt(char letter) override;

  [[nodiscard]] std::string Text(scenario::Control control) const override;
  [[nodiscard]] std::optional<scenario::Control> Focused() const override {
    return form_.Focused();
  }
  [[nodiscard]] std::string SelectedText(scenario::Control control) const override;
  std::vector<scenario::Message> TakeMessages() override;
  [[nodiscard]] std::string Clipboard() const override;
  void SetClipboard(std::string_view text) override;

  [[nodiscard]] scenario::WindowLook Window() const override;
  [[nodiscard]] scenario::ControlLook Look(scenario::Control control) const override;

 private:
  std::unique_ptr<Win32FormDriver> owned_;
  Win32FormDriver& form_;
};

// The child side of the endings: opens the window, plays the named ending and returns the code
// that tells the parent the window was still running.
int RunEndingChild(std::string_view name);

// Where the form's children are, in its client area.
RECT ChildRect(HWND parent, HWND child);
// The size a label's CR LF lines take in its own font.
SIZE TextExtent(HWND label, const std::wstring& text);
// The font a control draws with.
LOGFONTW FontOf(HWND control);
