// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Win32 form window answers: the messages Windows sends the window and its buttons,
// turned into the form core's events (focus, edits, clicks, Enter, Esc, closing) or answered
// here (the labels' colour, the dialog manager's moves, a new DPI).
#include <windows.h>

#include <commctrl.h>

#include <optional>

#include "form_window.h"
#include "platform/readable_colour.h"

namespace platform::win32 {

// --- Lookup -------------------------------------------------------------------------------

std::optional<ControlIndex> FormWindow::IndexOf(HWND control) const {
  for (ControlIndex i = 0; i < controls_.size(); ++i) {
    if (controls_[i] == control) {
      return i;
    }
  }
  return std::nullopt;
}

// --- Messages -----------------------------------------------------------------------------

// Buttons hear their keys first: Ctrl+C goes to the form, which copies the result.
LRESULT CALLBACK FormWindow::ButtonProc(HWND button, UINT message, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR id, DWORD_PTR form_data) {
  if (message == WM_KEYDOWN && wparam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
      GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0) {
    auto* form = reinterpret_cast<FormWindow*>(form_data);
    if (const auto index = form->IndexOf(button); index && form->OnCopyKey(*index)) {
      return 0;
    }
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(button, &FormWindow::ButtonProc, id);
  }
  return DefSubclassProc(button, message, wparam, lparam);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->window_ = nullptr;
    form->tool_tips_ = nullptr;
    form->controls_.assign(form->controls_.size(), nullptr);
    if (form->quit_when_destroyed_) {
      PostQuitMessage(0);
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return form->HandleMessage(message, wparam, lparam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      HandleCommand(wparam, lparam);
      return 0;
    case WM_CTLCOLORSTATIC:
      return HandleStaticColour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // New system colours or a high-contrast scheme switched: the labels choose again.
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case WM_ACTIVATE:
      // Coming back (from a message box, another program): the current control gets the
      // keyboard again. It is the same control, so no focus event is raised.
      if (const auto focused = FocusedControl();
          LOWORD(wparam) != WA_INACTIVE && HIWORD(wparam) == 0 && focused) {
        ::SetFocus(controls_[*focused]);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (const auto focused = FocusedControl()) {
        ::SetFocus(controls_[*focused]);
        return 0;
      }
      break;
    case WM_NEXTDLGCTL:
      HandleNextControl(wparam, lparam);
      return 0;
    case DM_GETDEFID:
      // No default id: IsDialogMessage then sends Enter as IDOK, which the form tells apart from
      // a button's own click and maps to the default (or focused) button.
      return 0;
    case WM_CLOSE:
      OnCloseRequested();
      if (window_ != nullptr) {
        quit_when_destroyed_ = true;
        DestroyWindow(window_);
      }
      return 0;
    case WM_DPICHANGED: {
      ApplyLayout();
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case kDeliverFocusMessage:
      // After a Tab the dialog manager has restyled the buttons; put the default one back.
      ShowDefaultButton();
      OnDeliveryDue();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

void FormWindow::HandleCommand(WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam);
  const UINT code = HIWORD(wparam);
  auto* from = reinterpret_cast<HWND>(lparam);
  if (from == nullptr) {
    // From the dialog manager, for keys: no control has these ids.
    if (id == IDOK) {
      OnEnter();
    } else if (id == IDCANCEL) {
      OnEscape();
    }
    return;
  }
  const auto index = IndexOf(from);
  if (!index) {
    return;
  }
  switch (Spec().controls[*index].kind) {
    case ControlKind::TextBox:
      if (code == EN_SETFOCUS) {
        OnFocusIn(*index);
      } else if (code == EN_CHANGE) {
        OnTextChanged(*index);
      }
      break;
    case ControlKind::Button:
      if (code == BN_SETFOCUS) {
        OnFocusIn(*index);
      } else if (code == BN_CLICKED) {
        OnButtonClicked(*index);
      }
      break;
    case ControlKind::Label:
      break;
  }
}

namespace {

Colour FromColorRef(COLORREF colour) {
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The dialog face the labels stand on; in high contrast, the text colour Windows asks for.
Scheme SystemScheme() {
  Scheme scheme{.background = FromColorRef(GetSysColor(COLOR_BTNFACE))};
  HIGHCONTRASTW high_contrast{.cbSize = sizeof(HIGHCONTRASTW)};
  if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof high_contrast, &high_contrast, 0) !=
          FALSE &&
      (high_contrast.dwFlags & HCF_HIGHCONTRASTON) != 0) {
    scheme.forced_text = FromColorRef(GetSysColor(COLOR_WINDOWTEXT));
  }
  return scheme;
}

}  // namespace

LRESULT FormWindow::HandleStaticColour(HDC dc, HWND control) {
  const LRESULT brush = DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(control));
  // Read-only boxes come here too; only labels carry a colour of their own.
  if (const auto index = IndexOf(control)) {
    const ControlSpec& c = Spec().controls[*index];
    if (c.kind == ControlKind::Label && c.colour) {
      const Colour shown = ReadableColour(*c.colour, SystemScheme());
      SetTextColor(dc, RGB(shown.red, shown.green, shown.blue));
    }
  }
  return brush;
}

// What a dialog does for WM_NEXTDLGCTL (arrow keys, access keys of labels): move to that
// control, or to the next or previous tab stop; a label passes the focus on to the control after
// it.
void FormWindow::HandleNextControl(WPARAM wparam, LPARAM lparam) {
  HWND target = LOWORD(lparam) != 0
                    ? reinterpret_cast<HWND>(wparam)
                    : GetNextDlgTabItem(window_, GetFocus(), wparam != 0 ? TRUE : FALSE);
  auto index = IndexOf(target);
  if (index && !TakesFocus(*index)) {
    index = IndexOf(GetNextDlgTabItem(window_, target, FALSE));
  }
  if (!index || !TakesFocus(*index)) {
    return;
  }
  if (Spec().controls[*index].kind == ControlKind::TextBox) {
    SendMessageW(controls_[*index], EM_SETSEL, 0, -1);
  }
  SetFocus(*index);
}

}  // namespace platform::win32
