// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32_driver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "endings.h"
#include "platform/win32/wide_text.h"

namespace {

using platform::win32::ToUtf8;
using platform::win32::ToWide;
using scenario::Control;

// Plays scenarios on a real window: key, text and close actions become posted messages or calls on
// form_, and pending messages are then dispatched until the queue goes quiet. The reading side
// asks the live window and its controls for text, style, font, colour and position, and converts
// strings to UTF-8. Endings run in a second copy of the program, because an ending may take its
// process down. RunEndingInChild starts that copy and translates its exit code, while
// RunEndingChild plays the ending and returns kKeptRunning if the process survives.
constexpr int kKeptRunning = 3;
constexpr int kChildSettleRounds = 20;
constexpr DWORD kChildTimeoutMilliseconds = 30000;
constexpr int kPointsPerInch = 72;

// Pairs such as Tab and BackTab share one virtual key; Press supplies the Shift, Control or keypad
// difference, so a key added here may need a branch there too.
WORD VirtualKey(scenario::Key key) {
  switch (key) {
    case scenario::Key::Enter:
    case scenario::Key::KeypadEnter:
      return VK_RETURN;
    case scenario::Key::Escape:
      return VK_ESCAPE;
    case scenario::Key::Tab:
    case scenario::Key::BackTab:
      return VK_TAB;
    case scenario::Key::Space:
      return VK_SPACE;
    case scenario::Key::End:
      return VK_END;
    case scenario::Key::CtrlC:
      return 'C';
    case scenario::Key::Delete:
      return VK_DELETE;
    case scenario::Key::Home:
    case scenario::Key::ShiftHome:
      return VK_HOME;
    case scenario::Key::Left:
      return VK_LEFT;
    case scenario::Key::Right:
      return VK_RIGHT;
    case scenario::Key::Backspace:
      break;
  }
  return VK_BACK;
}

// The text colour the form hands a static control to draw with.
COLORREF TextColourOf(HWND form, HWND label) {
  HDC dc = CreateCompatibleDC(nullptr);
  // Starts from a colour other than the blue Look tests for, so a form that sets nothing is not
  // taken for one that chose blue.
  SetTextColor(dc, RGB(1, 2, 3));
  SendMessageW(form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(label));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

struct ToolTipSearch {
  HWND window = nullptr;
};

BOOL CALLBACK FindToolTip(HWND window, LPARAM search) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  if (_wcsicmp(name, TOOLTIPS_CLASSW) == 0) {
    reinterpret_cast<ToolTipSearch*>(search)->window = window;
    // Returning FALSE stops the enumeration, so the first tool tip window found is the one used.
    return FALSE;
  }
  return TRUE;
}

// The tip the thread's tool tip window shows for a control.
std::wstring ToolTipOf(HWND control) {
  ToolTipSearch search;
  EnumThreadWindows(GetCurrentThreadId(), &FindToolTip, reinterpret_cast<LPARAM>(&search));
  if (search.window == nullptr) {
    return {};
  }
  const auto count = static_cast<UINT>(SendMessageW(search.window, TTM_GETTOOLCOUNT, 0, 0));
  for (UINT i = 0; i < count; ++i) {
    // TOOLINFOW has no field for the buffer's size, so a tip must fit in these 80 units,
    // terminator included. The string is then cut at the terminator.
    std::wstring text(80, L'\0');
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.lpszText = text.data();
    // Only a tool registered with the control's window handle as its id matches; one registered
    // under a plain number is passed over.
    if (SendMessageW(search.window, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool)) != 0 &&
        tool.uId == reinterpret_cast<UINT_PTR>(control)) {
      text.resize(std::wcslen(text.c_str()));
      return text;
    }
  }
  return {};
}

}  // namespace

RECT ChildRect(HWND parent, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  // A null source window means screen coordinates. Passing two points converts both corners of the
  // rectangle in one call.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

SIZE TextExtent(HWND label, const std::wstring& text) {
  HDC dc = GetDC(label);
  // A DC from GetDC does not start with the control's font, so that font is selected before
  // measuring and the previous one put back before release.
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE extent{0, 0};
  std::size_t begin = 0;
  // For "A\r\nBC" the first pass measures "A" and moves begin to 3, the second measures "BC" and
  // stops. The width is that of the wider line and the height is twice tmHeight. Empty text still
  // counts as one line.
  for (;;) {
    const std::size_t end = text.find(L"\r\n", begin);
    const std::wstring line = text.substr(begin, end == std::wstring::npos ? end : end - begin);
    SIZE line_size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &line_size);
    extent.cx = std::max(extent.cx, line_size.cx);
    extent.cy += metrics.tmHeight;
    if (end == std::wstring::npos) {
      break;
    }
    begin = end + 2;
  }
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  return extent;
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  // Without a font handle the result stays all zeros, which callers see as an empty face name and
  // height 0.
  if (handle != nullptr) {
    GetObjectW(handle, sizeof(font), &font);
  }
  return font;
}

// form_ refers to the object owned_ holds, so owned_ has to stay declared before form_ in the
// class.
Win32Driver::Win32Driver() : owned_(std::make_unique<Win32FormDriver>()), form_(*owned_) {}

// TypeInto selects the whole box first, so the text replaces what was there, and empty text clears
// it.
void Win32Driver::Type(std::string_view text) { form_.TypeInto(Control::Text1, ToWide(text)); }

void Win32Driver::TypeCharacter(std::string_view character) {
  // A character outside the basic plane becomes two UTF-16 units, hence two WM_CHAR messages. They
  // go to whatever has the focus, and the existing selection is left as it is.
  for (const wchar_t unit : ToWide(character)) {
    PostMessageW(GetFocus(), WM_CHAR, unit, 1);
  }
  form_.Settle();
}

void Win32Driver::Press(scenario::Key key) {
  if (key == scenario::Key::BackTab || key == scenario::Key::ShiftHome) {
    form_.ShiftKey(VirtualKey(key));
  } else if (key == scenario::Key::CtrlC) {
    form_.ControlKey(VirtualKey(key));
  } else {
    // Both Enter keys are VK_RETURN; the extended flag is what marks the keypad one.
    form_.Key(VirtualKey(key), key == scenario::Key::KeypadEnter);
  }
}

void Win32Driver::Alt(char letter) { form_.AltKey(static_cast<wchar_t>(letter)); }

std::string Win32Driver::Clipboard() const {
  std::string text;
  // A clipboard that cannot be opened gives the same empty string as one holding no text.
  if (OpenClipboard(nullptr) == FALSE) {
    return text;
  }
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data)); units != nullptr) {
      text = ToUtf8(units);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void Win32Driver::SetClipboard(std::string_view text) {
  const std::wstring wide = ToWide(text);
  // Counts the terminator, which CF_UNICODETEXT data needs: "ab" takes (2 + 1) * 2 = 6 bytes.
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) {
    return;
  }
  if (void* locked = GlobalLock(memory); locked != nullptr) {
    std::memcpy(locked, wide.c_str(), bytes);
    GlobalUnlock(memory);
  }
  if (OpenClipboard(nullptr) != FALSE) {
    EmptyClipboard();
    if (SetClipboardData(CF_UNICODETEXT, memory) != nullptr) {
      // After a successful call the system owns the block, so the pointer is cleared to keep the
      // GlobalFree below from releasing it. On failure it is still ours to free.
      memory = nullptr;
    }
    CloseClipboard();
  }
  if (memory != nullptr) {
    GlobalFree(memory);
  }
}

void Win32Driver::CloseBox() {
  PostMessageW(form_.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  form_.Settle();
}

std::string Win32Driver::Text(Control control) const { return ToUtf8(form_.Text(control)); }

std::string Win32Driver::SelectedText(Control control) const {
  const auto [start, end] = form_.Selection(control);
  const std::wstring text = form_.Text(control);
  // Offsets count UTF-16 units, so the cut is made before converting to UTF-8. With "hello" and a
  // selection of 1 to 3 the result is "el"; a range outside the text gives an empty string.
  if (start < 0 || end < start || static_cast<std::size_t>(end) > text.size()) {
    return {};
  }
  return ToUtf8(std::wstring_view(text).substr(static_cast<std::size_t>(start),
                                               static_cast<std::size_t>(end - start)));
}

std::vector<scenario::Message> Win32Driver::TakeMessages() {
  std::vector<scenario::Message> taken;
  for (const SeenMessage& seen : form_.TakeMessages()) {
    scenario::Message message{ToUtf8(seen.title), ToUtf8(seen.text),
                              seen.icon == SeenMessage::Icon::Warning
                                  ? platform::MessageKind::Warning
                                  : platform::MessageKind::Information,
                              seen.ok_only};
    // An icon that is neither kind has already been mapped to Information, so the title is marked
    // to keep the difference visible.
    if (seen.icon != SeenMessage::Icon::Warning && seen.icon != SeenMessage::Icon::Information) {
      message.title += " (with an unexpected icon)";
    }
    taken.push_back(std::move(message));
  }
  return taken;
}

scenario::WindowLook Win32Driver::Window() const {
  HWND form = form_.Window();
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE));
  const int dpi = static_cast<int>(GetDpiForWindow(form));
  RECT client{};
  GetClientRect(form, &client);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT outer{};
  GetWindowRect(form, &outer);
  const RECT& work = monitor.rcWork;
  // A window has no font of its own; the boxes draw with the form's.
  const LOGFONTW font = FontOf(form_.Handle(Control::Text1));
  // The centre values are the left gap minus the right gap, and top minus bottom: in a work area 0
  // to 1920 wide, a window from 810 to 1130 gives 810 - 790 = 20, twice its offset. A negative
  // lfHeight is a character height in pixels, so -12 at 96 dpi gives 12 * 72 / 96 = 9 points.
  return {
      .caption = ToUtf8(platform::win32::WindowText(form)),
      .dpi = dpi,
      .client_width = client.right,
      .client_height = client.bottom,
      .fixed_size = (style & WS_THICKFRAME) == 0,
      .minimize_box = (style & WS_MINIMIZEBOX) != 0,
      .maximize_box = (style & WS_MAXIMIZEBOX) != 0,
      .close_box = (style & WS_SYSMENU) != 0,
      .centre_dx = (outer.left - work.left) - (work.right - outer.right),
      .centre_dy = (outer.top - work.top) - (work.bottom - outer.bottom),
      .font_face = ToUtf8(font.lfFaceName),
      .font_points = -static_cast<double>(font.lfHeight) * kPointsPerInch / dpi,
  };
}

scenario::ControlLook Win32Driver::Look(Control control) const {
  HWND form = form_.Window();
  HWND handle = form_.Handle(control);
  const RECT rect = ChildRect(form, handle);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
  wchar_t class_name[32] = {};
  GetClassNameW(handle, class_name, static_cast<int>(std::size(class_name)));
  // Style bits mean different things in different window classes, so the class decides which of
  // them are read below.
  const bool label = _wcsicmp(class_name, L"Static") == 0;
  const bool edit = _wcsicmp(class_name, L"Edit") == 0;
  const bool button = _wcsicmp(class_name, L"Button") == 0;
  const LOGFONTW font = FontOf(handle);
  const int dpi = static_cast<int>(GetDpiForWindow(form));
  scenario::ControlLook look{
      .left = rect.left,
      .top = rect.top,
      .width = rect.right - rect.left,
      .height = rect.bottom - rect.top,
      .text = Text(control),
      .visible = IsWindowVisible(handle) != FALSE,
      .enabled = IsWindowEnabled(handle) != FALSE,
      .tab_stop = (style & WS_TABSTOP) != 0,
      .read_only = edit && (style & ES_READONLY) != 0,
      .default_button = button && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON,
      .font_face = ToUtf8(font.lfFaceName),
      .font_points = -static_cast<double>(font.lfHeight) * kPointsPerInch / dpi,
      .blue_text = label && TextColourOf(form, handle) == RGB(0, 0, 255),
      .tool_tip = ToUtf8(ToolTipOf(handle)),
  };
  if (label) {
    const SIZE text = TextExtent(handle, form_.Text(control));
    // Holds only on an exact match in both directions; a label even one pixel too large does not
    // count as fitting.
    look.fits_text = look.width == text.cx && look.height == text.cy;
    // The static types are numbers within a mask, not separate flags, so they are compared whole.
    // Other types leave the alignment at its default.
    if ((style & SS_TYPEMASK) == SS_CENTER) {
      look.alignment = platform::Alignment::Centre;
    } else if ((style & SS_TYPEMASK) == SS_RIGHT) {
      look.alignment = platform::Alignment::Right;
    }
  }
  // Screen readers name a box after the static just before it in z-order.
  if (edit) {
    HWND before = GetWindow(handle, GW_HWNDPREV);
    look.accessible_name =
        before != nullptr ? ToUtf8(platform::win32::WindowText(before)) : std::string();
  }
  return look;
}

namespace scenario {

std::unique_ptr<Driver> OpenWindow() { return std::make_unique<Win32Driver>(); }

Ending RunEndingInChild(std::string_view name) {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  // CreateProcessW may write to the command line, so it is passed as a mutable string. The quotes
  // keep a path with spaces in one argument.
  std::wstring line = L"\"" + self + L"\" \"--ending=" + ToWide(name) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return Ending::Failed;
  }
  // On a timeout the child is terminated but its exit code is not read, so the switch sees
  // STILL_ACTIVE (259), which is neither 0 nor kKeptRunning.
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process.hProcess, kChildTimeoutMilliseconds) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  switch (code) {
    // Zero means the process exited without RunEndingChild reaching its return, since that
    // function gives only 2 or kKeptRunning.
    case 0:
      return Ending::Ended;
    case MessageBoxCloser::kExitOnMessage:
      return Ending::ShowedMessage;
    case kKeptRunning:
      return Ending::KeptRunning;
    default:
      break;
  }
  return Ending::Failed;
}

}  // namespace scenario

int RunEndingChild(std::string_view name) {
  // Checked before a window is opened. The parent has no case for 2, so an unknown name falls to
  // the default branch.
  if (!scenario::IsEndingName(name)) {
    return 2;
  }
  Win32FormDriver form;
  // A box would wait for a user; the program must end without one.
  form.FailOnMessage();
  Win32Driver driver(form);
  if (!scenario::PlayEnding(driver, name)) {
    return 2;
  }
  // Gives an ending that works through queued messages time to finish the process; reaching the
  // return means it did not.
  for (int i = 0; i < kChildSettleRounds; ++i) {
    form.Settle();
  }
  return kKeptRunning;
}
