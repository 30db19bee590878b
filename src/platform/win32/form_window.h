// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/form_core.h"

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
// Focus changes reach the form's handlers after the Win32 message that reported them has
// returned, through a posted message or the next PumpEvents (docs/reentrancy.md).
class FormWindow final : public FormCore {
 public:
  explicit FormWindow(const FormSpec& spec);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // Null when the window could not be created; CreationError() then tells why.
  [[nodiscard]] HWND Handle() const { return window_; }
  [[nodiscard]] DWORD CreationError() const { return creation_error_; }

  void Reactivate() override;

 private:
  // Posted to the window by PostDelivery: the focus events waiting for delivery are due.
  static constexpr UINT kDeliverFocusMessage = WM_APP + 1;

  // The messages the window and its buttons answer (window_messages.cpp).
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR form_data);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void HandleCommand(WPARAM wparam, LPARAM lparam);
  LRESULT HandleStaticColour(HDC dc, HWND control);
  void HandleNextControl(WPARAM wparam, LPARAM lparam);
  [[nodiscard]] std::optional<ControlIndex> IndexOf(HWND control) const;

  // Building, and what follows the DPI: fonts, icons, places, sizes (form_window.cpp, with the
  // focus and text primitives below).
  void CreateControls();
  void CreateToolTips();
  void SetProgramIcon();
  void ApplyLayout();
  void FitToCaption(ControlIndex control) override;
  [[nodiscard]] int Pixels(int twips) const;
  [[nodiscard]] HFONT FontOf(ControlIndex control) const;
  void ShowCentred() override;
  void CentreOnWorkArea();

  // Focus. The focused button looks like the default one; elsewhere the form's default button
  // does. Closing sends WM_CLOSE, as the close box does.
  void FocusControl(ControlIndex control) override;
  void FocusNoted() override;
  void ShowDefaultButton();
  bool PostDelivery() override;
  void CloseWindow() override;

  // Texts: EDIT boxes, STATIC and BUTTON captions.
  [[nodiscard]] std::string BoxText(ControlIndex control) const override;
  void SetBoxText(ControlIndex control, std::string_view text) override;
  void SelectInBox(ControlIndex control, int start, int length) override;
  void ShowCaption(ControlIndex control, std::string_view caption) override;

  // The event pump and message boxes, where other handlers run inside this one's
  // (nested_loops.cpp), and the clipboard (clipboard.cpp).
  void ProcessPendingEvents() override;
  void RunMessageBox(std::string_view text, MessageKind kind, std::string_view title) override;
  void PutOnClipboard(std::string_view text) override;

  UINT dpi_ = 96;
  HWND window_ = nullptr;
  DWORD creation_error_ = 0;
  HWND tool_tips_ = nullptr;
  std::vector<HWND> controls_;  // children of window_, destroyed with it
  FontHandle form_font_;
  std::vector<FontHandle> control_fonts_;  // per control; empty where the form's font is used
  IconHandle big_icon_;
  IconHandle small_icon_;
  bool quit_when_destroyed_ = false;
};

}  // namespace platform::win32
