// The window as built from its table: frame, size, centring, controls in place, fonts, colours,
// tool tip and icon.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <string>

#include "cases.h"
#include "form_driver.h"

namespace {

using Control = FormInv::Control;

enum class Kind { Label, Edit, Button };

struct ExpectedControl {
  Control control;
  Kind kind;
  int left, top, width, height;  // twips
  bool sized_to_text;
};

// Positions written out from the product's control table, independently of the layout code.
constexpr std::array kExpected = {
    ExpectedControl{Control::Label1, Kind::Label, 1425, 240, 1815, 285, true},
    ExpectedControl{Control::Label2, Kind::Label, 300, 1080, 2100, 210, true},
    ExpectedControl{Control::Text1, Kind::Edit, 2520, 1020, 1935, 315, false},
    ExpectedControl{Control::Label3, Kind::Label, 300, 1500, 1155, 210, true},
    ExpectedControl{Control::Text2, Kind::Edit, 1560, 1440, 2895, 315, false},
    ExpectedControl{Control::Command1, Kind::Button, 480, 1920, 1275, 435, false},
    ExpectedControl{Control::Command2, Kind::Button, 1800, 1920, 1275, 435, false},
    ExpectedControl{Control::Command3, Kind::Button, 3120, 1920, 1335, 435, false},
};

constexpr std::array<const char*, 8> kNames = {"Label1", "Label2",   "Text1",    "Label3",
                                               "Text2",  "Command1", "Command2", "Command3"};

const wchar_t* ClassName(Kind kind) {
  switch (kind) {
    case Kind::Label:
      return L"Static";
    case Kind::Edit:
      return L"Edit";
    case Kind::Button:
      break;
  }
  return L"Button";
}

std::string Name(Control control) { return kNames[static_cast<std::size_t>(control)]; }

LOGFONTW FontOf(HWND window) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (handle != nullptr) {
    GetObjectW(handle, sizeof(font), &font);
  }
  return font;
}

RECT ClientRectIn(HWND parent, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The text colour the form hands a static control to draw with.
COLORREF TextColourOf(HWND form, HWND label) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  SendMessageW(form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(label));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

// The size the label's lines take in its own font.
SIZE TextExtent(HWND label, const std::wstring& text) {
  HDC dc = GetDC(label);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE extent{0, 0};
  std::size_t begin = 0;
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

struct ToolTip {
  HWND window = nullptr;
};

BOOL CALLBACK FindToolTip(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  if (_wcsicmp(name, TOOLTIPS_CLASSW) == 0) {
    reinterpret_cast<ToolTip*>(found)->window = window;
    return FALSE;
  }
  return TRUE;
}

void FrameAndPlacement(TestReport& report, FormDriver& driver) {
  HWND form = driver.Window();
  report.Check("layout/window found", form != nullptr, "no visible window captioned Orvenda\\...");
  if (form == nullptr) {
    return;
  }
  wchar_t caption[64] = {};
  GetWindowTextW(form, caption, static_cast<int>(std::size(caption)));
  report.Check("layout/caption", std::wstring_view(caption) == L"Orvenda\\反渐开线函数",
               Quoted(caption));

  const auto style = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE));
  const bool fixed_single = (style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) != 0 &&
                            (style & WS_MINIMIZEBOX) != 0 && (style & WS_MAXIMIZEBOX) == 0 &&
                            (style & WS_THICKFRAME) == 0;
  report.Check("layout/fixed single border, minimize and close only", fixed_single,
               "style " + std::to_string(style));

  const UINT dpi = GetDpiForWindow(form);
  report.Note("layout at " + std::to_string(dpi) + " dots per inch");
  RECT client{};
  GetClientRect(form, &client);
  const int width = MulDiv(4695, static_cast<int>(dpi), 1440);
  const int height = MulDiv(2505, static_cast<int>(dpi), 1440);
  report.Check("layout/client area 4695 x 2505 twips",
               client.right == width && client.bottom == height,
               std::to_string(client.right) + "x" + std::to_string(client.bottom) + " at " +
                   std::to_string(dpi) + " dpi, expected " + std::to_string(width) + "x" +
                   std::to_string(height));

  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT outer{};
  GetWindowRect(form, &outer);
  const RECT& work = monitor.rcWork;
  const int dx = (outer.left - work.left) - (work.right - outer.right);
  const int dy = (outer.top - work.top) - (work.bottom - outer.bottom);
  report.Check("layout/centred on the work area", std::abs(dx) <= 1 && std::abs(dy) <= 1,
               "off centre by " + std::to_string(dx) + "," + std::to_string(dy) + " (twice)");

  const auto big = SendMessageW(form, WM_GETICON, ICON_BIG, 0);
  const auto small = SendMessageW(form, WM_GETICON, ICON_SMALL, 0);
  report.Check("layout/window icon from icon group 1", big != 0 && small != 0,
               "WM_GETICON gave no big or no small icon");
}

void Controls(TestReport& report, FormDriver& driver) {
  HWND form = driver.Window();
  report.Check("layout/eight controls", driver.Children().size() == kExpected.size(),
               std::to_string(driver.Children().size()) + " child windows");
  if (driver.Children().size() != kExpected.size()) {
    return;
  }
  const int dpi = static_cast<int>(GetDpiForWindow(form));
  const auto px = [dpi](int twips) { return MulDiv(twips, dpi, 1440); };
  for (const ExpectedControl& e : kExpected) {
    HWND control = driver.Handle(e.control);
    const std::string name = "layout/" + Name(e.control);
    wchar_t found_class[32] = {};
    GetClassNameW(control, found_class, static_cast<int>(std::size(found_class)));
    report.Check(name + " class", _wcsicmp(found_class, ClassName(e.kind)) == 0,
                 Quoted(found_class));

    const RECT rect = ClientRectIn(form, control);
    std::string where = "at " + std::to_string(rect.left) + "," + std::to_string(rect.top) +
                        " size " + std::to_string(rect.right - rect.left) + "x" +
                        std::to_string(rect.bottom - rect.top);
    bool placed = rect.left == px(e.left) && rect.top == px(e.top);
    if (e.sized_to_text) {
      // Sized to its text, top left kept: its lines fit exactly.
      const SIZE text = TextExtent(control, driver.Text(e.control));
      placed = placed && rect.right - rect.left == text.cx && rect.bottom - rect.top == text.cy;
      where += ", text " + std::to_string(text.cx) + "x" + std::to_string(text.cy);
    } else {
      placed =
          placed && rect.right - rect.left == px(e.width) && rect.bottom - rect.top == px(e.height);
    }
    report.Check(name + " placed from twips", placed, where);

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    const bool tab_stop = (style & WS_TABSTOP) != 0;
    report.Check(name + " tab stop", tab_stop == (e.kind != Kind::Label),
                 tab_stop ? "has WS_TABSTOP" : "lacks WS_TABSTOP");
    report.Check(name + " visible and enabled",
                 IsWindowVisible(control) != FALSE && IsWindowEnabled(control) != FALSE);
  }

  const auto style_of = [&](Control c) {
    return static_cast<DWORD>(GetWindowLongPtrW(driver.Handle(c), GWL_STYLE));
  };
  report.Check("layout/Label1 centred", (style_of(Control::Label1) & SS_TYPEMASK) == SS_CENTER);
  report.Check("layout/Label2 and Label3 right-aligned",
               (style_of(Control::Label2) & SS_TYPEMASK) == SS_RIGHT &&
                   (style_of(Control::Label3) & SS_TYPEMASK) == SS_RIGHT);
  report.Check("layout/Text2 read-only, Text1 not",
               (style_of(Control::Text2) & ES_READONLY) != 0 &&
                   (style_of(Control::Text1) & ES_READONLY) == 0);
  report.Check("layout/Command1 is the default button",
               (style_of(Control::Command1) & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
                   (style_of(Control::Command2) & BS_TYPEMASK) == BS_PUSHBUTTON);
  report.Check("layout/button captions keep their access keys",
               driver.Text(Control::Command1) == L"计 算(&C)" &&
                   driver.Text(Control::Command2) == L"退 出(&X)" &&
                   driver.Text(Control::Command3) == L"关于...",
               Quoted(driver.Text(Control::Command1)));
  report.Check("layout/Load added the second title line",
               driver.Text(Control::Label1) == L"反渐开线函数\r\n Tanα-α= u ",
               Quoted(driver.Text(Control::Label1)));
  // Screen readers name an edit after the static just before it in z-order.
  report.Check("layout/each text box follows its label",
               driver.Text(Control::Label2) == L"已知渐开线函数值 u :" &&
                   driver.Text(Control::Label3) == L"计算角度α:",
               Quoted(driver.Text(Control::Label2)) + " " + Quoted(driver.Text(Control::Label3)));
}

void FontsAndColours(TestReport& report, FormDriver& driver) {
  if (driver.Children().size() != kExpected.size()) {
    return;
  }
  const int dpi = static_cast<int>(GetDpiForWindow(driver.Window()));
  // Character heights of 10.5 pt and 14.25 pt, in pixels.
  const int form_height = -static_cast<int>(std::lround(10.5 * dpi / 72));
  const int title_height = -static_cast<int>(std::lround(14.25 * dpi / 72));
  for (const ExpectedControl& e : kExpected) {
    const LOGFONTW font = FontOf(driver.Handle(e.control));
    const bool title = e.control == Control::Label1;
    const std::wstring_view face = title ? L"幼圆" : L"宋体";
    const int height = title ? title_height : form_height;
    report.Check("layout/" + Name(e.control) + " font",
                 font.lfFaceName == face && font.lfHeight == height &&
                     font.lfCharSet == GB2312_CHARSET && font.lfWeight == FW_NORMAL,
                 Quoted(font.lfFaceName) + " height " + std::to_string(font.lfHeight) +
                     " charset " + std::to_string(font.lfCharSet) + " weight " +
                     std::to_string(font.lfWeight));
  }
  report.Check("layout/Label1 drawn blue",
               TextColourOf(driver.Window(), driver.Handle(Control::Label1)) == RGB(0, 0, 255));
  report.Check("layout/Label2 not blue",
               TextColourOf(driver.Window(), driver.Handle(Control::Label2)) != RGB(0, 0, 255));

  ToolTip tip;
  EnumThreadWindows(GetCurrentThreadId(), &FindToolTip, reinterpret_cast<LPARAM>(&tip));
  std::wstring tip_text(80, L'\0');
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.lpszText = tip_text.data();
  const bool one_tool =
      tip.window != nullptr && SendMessageW(tip.window, TTM_GETTOOLCOUNT, 0, 0) == 1 &&
      SendMessageW(tip.window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
  tip_text.resize(std::wcslen(tip_text.c_str()));
  report.Check("layout/tool tip on Label1",
               one_tool && tool.uId == reinterpret_cast<UINT_PTR>(driver.Handle(Control::Label1)) &&
                   tip_text == L"Tanα-α=u中，α为弧度值",
               tip.window == nullptr ? "no tool tip window" : Quoted(tip_text));
}

void StartingFocus(TestReport& report, FormDriver& driver) {
  report.Check("layout/starts with the focus in Text1, its text selected",
               driver.Focused() == Control::Text1 && driver.Text(Control::Text1) == L"0.02734" &&
                   driver.AllSelected(Control::Text1),
               "text " + Quoted(driver.Text(Control::Text1)) + ", selection " +
                   std::to_string(driver.Selection(Control::Text1).first) + "-" +
                   std::to_string(driver.Selection(Control::Text1).second));
  report.Check("layout/starts with Text2 empty", driver.Text(Control::Text2).empty());
  report.Check("layout/starts without a message box", driver.TakeMessages().empty());
}

}  // namespace

void LayoutCases(TestReport& report) {
  FormDriver driver;
  FrameAndPlacement(report, driver);
  Controls(report, driver);
  FontsAndColours(report, driver);
  StartingFocus(report, driver);
}
