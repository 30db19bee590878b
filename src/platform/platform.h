// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The services the program takes from its windowing platform. The window code is written
// against this header only; each backend (Qt on Linux, Win32 on Windows) implements it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

enum class MessageKind { Warning, Information };
enum class ControlKind { Label, TextBox, Button };
enum class Alignment { Left, Centre, Right };
enum class ButtonRole { None, Default, Cancel };

// Controls are known by their position in the form's table, which is also the tab order.
using ControlIndex = std::size_t;

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kCharsetGb2312 = 134;

struct Font {
  std::string_view face;
  double points = 0;
  int charset = kCharsetGb2312;
  bool bold = false;
};

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

struct Rect {
  int left = 0;  // twips
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ControlSpec {
  std::string_view name;
  ControlKind kind = ControlKind::Label;
  std::string_view text;  // "&" marks a button's access key
  Rect bounds;
  Alignment alignment = Alignment::Left;
  bool auto_size = false;  // a label grows or shrinks to fit its text, keeping its top left
  bool read_only = false;  // a text box that shows and selects but cannot be edited
  bool result = false;     // the text box whose text Ctrl+C copies while a button has the focus
  ButtonRole role = ButtonRole::None;
  const Font* font = nullptr;  // nullptr: the form's font
  std::optional<Colour> colour;
  std::string_view tool_tip;
  std::optional<ControlIndex> labelled_by;  // its accessible name is that label's text
};

struct FormSpec {
  std::string_view name;
  std::string_view caption;
  std::string_view application_title;  // shown by message boxes that have no title of their own
  int client_width = 0;                // twips
  int client_height = 0;
  Font font;
  std::span<const ControlSpec> controls;  // in tab order
};

// A form's event handlers, called by the backend on the user-interface thread.
// GotFocus and LostFocus are raised for every move of the focus between the form's controls,
// including moves made by a handler, and have run at the latest when the next PumpEvents
// returns. A mouse click on a button raises the LostFocus of the control that had the focus
// before the button's Click. Enter clicks the default button (or the focused button) and Esc the
// cancel button without moving the focus.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  virtual void Load() = 0;
  virtual void Unload() = 0;
  virtual void Click(ControlIndex control) = 0;
  virtual void Change(ControlIndex control) = 0;
  virtual void GotFocus(ControlIndex control) = 0;
  virtual void LostFocus(ControlIndex control) = 0;

 protected:
  FormEvents() = default;
  FormEvents(const FormEvents&) = default;
  FormEvents(FormEvents&&) = default;
  FormEvents& operator=(const FormEvents&) = default;
  FormEvents& operator=(FormEvents&&) = default;
};

// What a form's handlers can do to the form, and the platform's services they reach through it.
// Texts are UTF-8; lengths and selections count characters as the text box does.
class Form {
 public:
  [[nodiscard]] virtual std::string Text(ControlIndex control) const = 0;
  virtual void SetText(ControlIndex control, std::string_view text) = 0;
  [[nodiscard]] virtual int TextLength(ControlIndex control) const = 0;
  virtual void Select(ControlIndex control, int start, int length) = 0;
  virtual void SetFocus(ControlIndex control) = 0;
  // Unloads the form: its Unload handler runs.
  virtual void Close() = 0;

  // Shows a modal message box with an OK button over the form and returns when it is closed. An
  // empty title means the form's application title.
  virtual void ShowMessage(std::string_view text, MessageKind kind,
                           std::string_view title = {}) = 0;
  // Processes the pending window events, focus changes and the handlers they trigger included,
  // then returns. The user's keyboard and mouse input waits for the event loop, so that nothing
  // the user types changes a text under a running handler (docs/reentrancy.md).
  virtual void PumpEvents() = 0;
  // Ends the program at once, from wherever it is called.
  [[noreturn]] virtual void EndProgram() = 0;

 protected:
  Form() = default;
  ~Form() = default;
  Form(const Form&) = default;
  Form(Form&&) = default;
  Form& operator=(const Form&) = default;
  Form& operator=(Form&&) = default;
};

// An open form; closing the handle destroys the window without raising Unload.
class OpenForm {
 public:
  virtual ~OpenForm() = default;
  [[nodiscard]] virtual FormEvents& Events() = 0;
  // The form as its handlers see it.
  [[nodiscard]] virtual Form& Window() = 0;

 protected:
  OpenForm() = default;
  OpenForm(const OpenForm&) = default;
  OpenForm(OpenForm&&) = default;
  OpenForm& operator=(const OpenForm&) = default;
  OpenForm& operator=(OpenForm&&) = default;
};

using FormFactory = std::function<std::unique_ptr<FormEvents>(Form&)>;

// Creates the form from its table, lets the factory make its handlers, raises Load, shows the
// form centred on the screen and gives the focus to the first control that can take it. When
// the window cannot be created, the user is told why and the result is null.
std::unique_ptr<OpenForm> Open(const FormSpec& spec, const FormFactory& make_events);

// The program's event loop: owns the toolkit for the life of the program. A missing display
// is reported in one plain line instead of a toolkit abort.
class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  [[nodiscard]] bool Ready() const;
  int Run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
