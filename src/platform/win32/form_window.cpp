// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 form window built from its table: the window, its controls and tool tips, and what
// follows the DPI (fonts, icons, places, sizes); showing it centred; the focus and text
// primitives the form core calls; and the backend's MakeForm. The messages it answers are in
// window_messages.cpp.
#include "form_window.h"

#include <commctrl.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>

#include "dpi.h"
#include "platform/backend.h"
#include "wide_text.h"

namespace platform {
namespace {

// The system's own words for an error code, or at least its number.
std::wstring ErrorText(DWORD error) {
  std::wstring text = win32::SystemErrorText(error);
  if (text.empty()) {
    text = L"Error " + std::to_wstring(error);
  }
  return text;
}

}  // namespace

std::unique_ptr<FormCore> backend::MakeForm(const FormSpec& spec) {
  auto form = std::make_unique<win32::FormWindow>(spec);
  if (form->Handle() != nullptr) {
    return form;
  }
  // Without its window the program has nothing to show; say why instead of running on unseen.
  const DWORD error = form->CreationError();
  form.reset();
  MessageBoxW(nullptr, ErrorText(error).c_str(), win32::ToWide(spec.application_title).c_str(),
              MB_OK | MB_ICONERROR);
  return nullptr;
}

namespace win32 {
namespace {

constexpr std::wstring_view kFormClass = L"PlatformFormWindow";
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFormExStyle = 0;
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which stand for Enter and Esc
constexpr UINT_PTR kButtonSubclass = 1;
constexpr WORD kIconResource = 1;
constexpr int kPointsPerInch = 72;
constexpr int kHundredths = 100;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

void RegisterFormClass(WNDPROC procedure) {
  WNDCLASSEXW form_class{};
  form_class.cbSize = sizeof(form_class);
  form_class.lpfnWndProc = procedure;
  form_class.hInstance = Instance();
  form_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  form_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form_class.lpszClassName = kFormClass.data();
  // A second form in the same process finds the class registered already.
  RegisterClassExW(&form_class);
}

FontHandle MakeFont(const Font& font, UINT dpi) {
  const int hundredths = static_cast<int>(std::lround(font.points * kHundredths));
  const int height = -MulDiv(hundredths, static_cast<int>(dpi), kPointsPerInch * kHundredths);
  const std::wstring face = ToWide(font.face);
  return FontHandle(CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                FALSE, static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                face.c_str()));
}

IconHandle LoadProgramIcon(int metric_x, int metric_y, UINT dpi) {
  return IconHandle(static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(kIconResource),
                                                  IMAGE_ICON, SystemMetric(metric_x, dpi),
                                                  SystemMetric(metric_y, dpi), LR_DEFAULTCOLOR)));
}

DWORD AlignmentStyle(Alignment alignment) {
  switch (alignment) {
    case Alignment::Centre:
      return SS_CENTER;
    case Alignment::Right:
      return SS_RIGHT;
    case Alignment::Left:
      break;
  }
  return SS_LEFT;
}

}  // namespace

FormWindow::FormWindow(const FormSpec& spec)
    : FormCore(spec), control_fonts_(spec.controls.size()) {
  RegisterFormClass(&FormWindow::WindowProc);
  // Created on the primary monitor, where it will be centred, so that it starts at that DPI.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const std::wstring caption = ToWide(spec.caption);
  SetLastError(ERROR_SUCCESS);
  if (CreateWindowExW(kFormExStyle, kFormClass.data(), caption.c_str(), kFormStyle,
                      monitor.rcWork.left, monitor.rcWork.top, 0, 0, nullptr, nullptr, Instance(),
                      this) == nullptr) {
    creation_error_ = GetLastError();
    window_ = nullptr;
    return;
  }
  CreateControls();
  CreateToolTips();
  ApplyLayout();
}

FormWindow::~FormWindow() {
  Retire();
  if (window_ != nullptr) {
    quit_when_destroyed_ = false;
    DestroyWindow(window_);
  }
}

// --- Building -----------------------------------------------------------------------------

void FormWindow::CreateControls() {
  const FormSpec& spec = Spec();
  controls_.reserve(spec.controls.size());
  for (ControlIndex i = 0; i < spec.controls.size(); ++i) {
    const ControlSpec& c = spec.controls[i];
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD ex_style = 0;
    const wchar_t* control_class = L"STATIC";
    switch (c.kind) {
      case ControlKind::Label:
        // A tool tip needs the mouse messages that a plain static lets through to its parent.
        style |= SS_NOPREFIX | AlignmentStyle(c.alignment) | (c.tool_tip.empty() ? 0 : SS_NOTIFY);
        break;
      case ControlKind::TextBox:
        control_class = L"EDIT";
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | (c.read_only ? ES_READONLY : 0);
        ex_style = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::Button:
        control_class = L"BUTTON";
        // BS_NOTIFY: buttons report BN_SETFOCUS, which feeds the focus events.
        style |= WS_TABSTOP | BS_NOTIFY |
                 (c.role == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
    }
    if (i == 0) {
      style |= WS_GROUP;
    }
    // Created in table order, so the z-order is the tab order and each label comes right before
    // the box it names, which is where screen readers look for the box's name.
    HWND control = CreateWindowExW(
        ex_style, control_class, L"", style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)), Instance(), nullptr);
    if (control != nullptr && c.kind == ControlKind::Button) {
      SetWindowSubclass(control, &FormWindow::ButtonProc, kButtonSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
    }
    controls_.push_back(control);
  }
  ShowInitialTexts();
}

void FormWindow::CreateToolTips() {
  for (ControlIndex i = 0; i < Spec().controls.size(); ++i) {
    const ControlSpec& c = Spec().controls[i];
    if (c.tool_tip.empty()) {
      continue;
    }
    if (tool_tips_ == nullptr) {
      tool_tips_ =
          CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, Instance(), nullptr);
      if (tool_tips_ == nullptr) {
        return;
      }
    }
    std::wstring tip = ToWide(c.tool_tip);  // the tool tip keeps a copy
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(controls_[i]);
    tool.lpszText = tip.data();
    SendMessageW(tool_tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

int FormWindow::Pixels(int twips) const {
  return MulDiv(twips, static_cast<int>(dpi_), kTwipsPerInch);
}

HFONT FormWindow::FontOf(ControlIndex control) const {
  const FontHandle& own = control_fonts_[control];
  return own ? own.get() : form_font_.get();
}

// Everything that depends on the DPI: fonts, icons, positions, sizes.
void FormWindow::ApplyLayout() {
  const FormSpec& spec = Spec();
  dpi_ = WindowDpi(window_);

  // The new fonts and icons are in use before the old ones are released.
  FontHandle form_font = MakeFont(spec.font, dpi_);
  std::vector<FontHandle> control_fonts(spec.controls.size());
  for (ControlIndex i = 0; i < spec.controls.size(); ++i) {
    if (spec.controls[i].font != nullptr) {
      control_fonts[i] = MakeFont(*spec.controls[i].font, dpi_);
    }
  }
  std::swap(form_font_, form_font);
  std::swap(control_fonts_, control_fonts);

  for (ControlIndex i = 0; i < spec.controls.size(); ++i) {
    const Rect& bounds = spec.controls[i].bounds;
    SetWindowPos(controls_[i], nullptr, Pixels(bounds.left), Pixels(bounds.top),
                 Pixels(bounds.width), Pixels(bounds.height), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(i)), TRUE);
    if (spec.controls[i].auto_size) {
      FitToCaption(i);
    }
  }
  if (tool_tips_ != nullptr) {
    // The form's font has the Chinese glyphs that the system's tool tip font may lack.
    SendMessageW(tool_tips_, WM_SETFONT, reinterpret_cast<WPARAM>(form_font_.get()), FALSE);
  }

  const SIZE outer = OuterSize(Pixels(spec.client_width), Pixels(spec.client_height), kFormStyle,
                               kFormExStyle, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetProgramIcon();
}

// CR LF breaks the lines.
void FormWindow::FitToCaption(ControlIndex control) {
  HWND label = controls_[control];
  if (label == nullptr) {
    return;
  }
  const std::wstring text = ToWide(Caption(control));
  RECT extent{0, 0, 0, 0};
  if (HDC dc = GetDC(label); dc != nullptr) {
    HGDIOBJ previous = SelectObject(dc, FontOf(control));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
  }
  SetWindowPos(label, nullptr, 0, 0, extent.right - extent.left, extent.bottom - extent.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(label, nullptr, TRUE);
}

// Icon group 1 of the executable, when it has one: the program links its resources, tests may
// not.
void FormWindow::SetProgramIcon() {
  IconHandle big = LoadProgramIcon(SM_CXICON, SM_CYICON, dpi_);
  IconHandle small = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON, dpi_);
  if (big) {
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
  }
  if (small) {
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
  }
  std::swap(big_icon_, big);
  std::swap(small_icon_, small);
}

void FormWindow::CentreOnWorkArea() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  RECT outer{};
  GetWindowRect(window_, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::ShowCentred() {
  CentreOnWorkArea();
  ShowWindow(window_, SW_SHOW);
  // Access keys stay underlined, not only once Alt has been pressed.
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
}

// --- Focus -------------------------------------------------------------------------------

void FormWindow::FocusNoted() { ShowDefaultButton(); }

bool FormWindow::PostDelivery() {
  return window_ != nullptr && PostMessageW(window_, kDeliverFocusMessage, 0, 0) != FALSE;
}

void FormWindow::ShowDefaultButton() {
  const std::optional<ControlIndex> shown = EnterButton();
  for (ControlIndex i = 0; i < controls_.size(); ++i) {
    if (Spec().controls[i].kind != ControlKind::Button || controls_[i] == nullptr) {
      continue;
    }
    const auto wanted = static_cast<LONG_PTR>(shown == i ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if ((GetWindowLongPtrW(controls_[i], GWL_STYLE) & BS_TYPEMASK) != wanted) {
      SendMessageW(controls_[i], BM_SETSTYLE, static_cast<WPARAM>(wanted), TRUE);
    }
  }
}

void FormWindow::Reactivate() {
  if (window_ == nullptr) {
    return;
  }
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
  if (const auto focused = FocusedControl()) {
    ::SetFocus(controls_[*focused]);
  }
}

void FormWindow::FocusControl(ControlIndex control) {
  if (controls_[control] != nullptr) {
    ::SetFocus(controls_[control]);
  }
}

void FormWindow::CloseWindow() {
  if (window_ != nullptr) {
    SendMessageW(window_, WM_CLOSE, 0, 0);
  }
}

// --- Texts --------------------------------------------------------------------------------

std::string FormWindow::BoxText(ControlIndex control) const {
  return controls_[control] != nullptr ? ToUtf8(WindowText(controls_[control])) : std::string();
}

// The box reports the change (EN_CHANGE) here, so Change runs before this returns.
void FormWindow::SetBoxText(ControlIndex control, std::string_view text) {
  if (controls_[control] != nullptr) {
    SetWindowTextW(controls_[control], ToWide(text).c_str());
  }
}

void FormWindow::SelectInBox(ControlIndex control, int start, int length) {
  if (controls_[control] != nullptr) {
    SendMessageW(controls_[control], EM_SETSEL, static_cast<WPARAM>(start),
                 static_cast<LPARAM>(start) + length);
  }
}

void FormWindow::ShowCaption(ControlIndex control, std::string_view caption) {
  if (controls_[control] != nullptr) {
    SetWindowTextW(controls_[control], ToWide(caption).c_str());
  }
}

}  // namespace win32
}  // namespace platform
