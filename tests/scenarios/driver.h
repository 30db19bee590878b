// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a test does to the calculator window and reads back from it, on any toolkit. Each
// toolkit's suite supplies one implementation (a driver); the scenarios, the layout table and
// the endings are written once against this interface and played by every driver.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form_inv.h"
#include "platform/platform.h"

namespace scenario {

using Control = FormInv::Control;

enum class Key {
  Enter,
  KeypadEnter,
  Escape,
  Tab,
  BackTab,
  Space,
  End,
  Backspace,
  CtrlC,
  // The monkey's edits too.
  Delete,
  Home,
  Left,
  Right,
  ShiftHome,  // selects to the start
};

// A message box as the user saw it.
struct Message {
  std::string title;
  std::string text;  // lines broken by CR LF or LF, as the toolkit shows them
  platform::MessageKind kind = platform::MessageKind::Warning;
  bool ok_only = true;
};

// The window itself, as a user and the window manager see it.
struct WindowLook {
  std::string caption;
  int dpi = 0;
  int client_width = 0;  // pixels
  int client_height = 0;
  bool fixed_size = false;
  bool minimize_box = false;
  bool maximize_box = false;
  bool close_box = false;
  // Twice the distance of the window's centre, frame included, from the work area's centre.
  int centre_dx = 0;
  int centre_dy = 0;
  std::string font_face;
  double font_points = 0;
};

// One control, as drawn.
struct ControlLook {
  int left = 0;  // pixels, in the client area
  int top = 0;
  int width = 0;
  int height = 0;
  std::string text;  // as the control holds it: "&" kept, line breaks as shown
  bool visible = false;
  bool enabled = false;
  bool tab_stop = false;
  bool fits_text = false;  // sized to exactly its text
  platform::Alignment alignment = platform::Alignment::Left;
  bool read_only = false;
  bool default_button = false;
  std::string font_face;
  double font_points = 0;
  bool blue_text = false;
  std::string tool_tip;
  std::string accessible_name;  // what a screen reader calls it
};

class Driver {
 public:
  virtual ~Driver() = default;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Replaces the text of Text1 as a user would: into the box, select all, type.
  virtual void Type(std::string_view text) = 0;
  // One character typed where the cursor is.
  virtual void TypeCharacter(std::string_view character) = 0;
  virtual void Press(Key key) = 0;
  // Alt and a letter.
  virtual void Alt(char letter) = 0;
  // Press and release with a moment between, as a deliberate click.
  virtual void Click(Control control) = 0;
  // Press and release arriving together (a tap, a quick click, a remote desktop).
  virtual void QuickClick(Control control) = 0;
  // The window manager's close box.
  virtual void CloseBox() = 0;

  [[nodiscard]] virtual std::string Text(Control control) const = 0;
  [[nodiscard]] virtual std::optional<Control> Focused() const = 0;
  [[nodiscard]] virtual std::string SelectedText(Control control) const = 0;
  // The boxes that appeared since the last call, in order; each was closed with Enter.
  virtual std::vector<Message> TakeMessages() = 0;
  // The system clipboard's text.
  [[nodiscard]] virtual std::string Clipboard() const = 0;
  virtual void SetClipboard(std::string_view text) = 0;

  [[nodiscard]] virtual WindowLook Window() const = 0;
  [[nodiscard]] virtual ControlLook Look(Control control) const = 0;

 protected:
  Driver() = default;
};

// A fresh calculator window, opened as the program opens it, on this suite's toolkit.
std::unique_ptr<Driver> OpenWindow();

enum class Ending { Ended, ShowedMessage, KeptRunning, Failed };

// Plays the named ending (see endings.h) on a fresh window in a child process: whether the
// program ended with code 0, showed a message box (which ends the child at once), or was still
// running afterwards.
Ending RunEndingInChild(std::string_view name);

}  // namespace scenario
