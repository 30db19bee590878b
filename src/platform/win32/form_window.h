#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/focus_tracker.h"
#include "platform/platform.h"

namespace platform::win32 {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// A form built from its table as a top-level window with STATIC, EDIT and BUTTON children.
// Focus changes are queued and handed to the form's handlers after the Win32 message that
// reported them has returned (through a posted message, or the next PumpEvents): handlers move
// the focus and open modal boxes, which must not happen inside a focus notification.
class FormWindow final : public Form {
 public:
  explicit FormWindow(const FormSpec& spec);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // The open form of the calling thread, if any. Found through the thread's windows, so that
  // the free services need no state of their own.
  static FormWindow* Current();

  void AttachEvents(std::unique_ptr<FormEvents> events);
  FormEvents& Events() { return *events_; }
  const FormSpec& Spec() const { return spec_; }
  HWND Handle() const { return window_; }

  // Raises Load, shows the form centred and focuses the first control that takes the focus.
  void Start();

  // Hands the queued focus changes to the handlers, in order.
  void DeliverFocusChanges();
  // After a modal box: the form is active again with its current control focused.
  void Reactivate();

  // Form
  std::string Text(ControlIndex control) const override;
  void SetText(ControlIndex control, std::string_view text) override;
  int TextLength(ControlIndex control) const override;
  void Select(ControlIndex control, int start, int length) override;
  void SetFocus(ControlIndex control) override;
  void Close() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void HandleCommand(WPARAM wparam, LPARAM lparam);
  LRESULT HandleStaticColour(HDC dc, HWND control);
  void HandleNextControl(WPARAM wparam, LPARAM lparam);

  void CreateControls();
  void CreateToolTips();
  void SetProgramIcon();
  void ApplyLayout();
  void AutoSize(ControlIndex control);
  void CentreOnWorkArea();
  [[nodiscard]] int Pixels(int twips) const;
  [[nodiscard]] HFONT FontOf(ControlIndex control) const;
  [[nodiscard]] bool TakesFocus(ControlIndex control) const;
  [[nodiscard]] std::optional<ControlIndex> IndexOf(HWND control) const;

  void NoteFocus(ControlIndex control);
  void ScheduleDelivery();
  // The focused button looks like the default one; elsewhere the form's default button does.
  void ShowDefaultButton();
  void ClickIfStillFocused(ControlIndex button);
  void Press(ControlIndex button);

  const FormSpec& spec_;
  UINT dpi_ = 96;
  HWND window_ = nullptr;
  HWND tool_tips_ = nullptr;
  std::vector<HWND> controls_;            // children of window_, destroyed with it
  std::vector<std::string> label_texts_;  // captions as set, line breaks included
  FontHandle form_font_;
  std::vector<FontHandle> control_fonts_;  // per control; empty where the form's font is used
  IconHandle big_icon_;
  IconHandle small_icon_;
  std::unique_ptr<FormEvents> events_;
  FocusTracker focus_;
  bool delivery_scheduled_ = false;
  bool unloading_ = false;
  bool quit_when_destroyed_ = false;
};

}  // namespace platform::win32
