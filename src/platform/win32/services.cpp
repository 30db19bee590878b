// The free services of platform.h on Win32.
#include <windows.h>

#include <cstdio>

#include "form_window.h"
#include "message_dispatch.h"
#include "platform/platform.h"
#include "wide_text.h"

namespace platform {
namespace {

class Win32OpenForm final : public OpenForm {
 public:
  explicit Win32OpenForm(const FormSpec& spec)
      : window_(std::make_unique<win32::FormWindow>(spec)) {}
  FormEvents& Events() override { return window_->Events(); }
  win32::FormWindow& Window() { return *window_; }

 private:
  std::unique_ptr<win32::FormWindow> window_;
};

}  // namespace

std::unique_ptr<OpenForm> Open(const FormSpec& spec, const FormFactory& make_events) {
  auto open = std::make_unique<Win32OpenForm>(spec);
  open->Window().AttachEvents(make_events(open->Window()));
  open->Window().Start();
  return open;
}

void ShowMessage(std::string_view text, MessageKind kind, std::string_view title) {
  win32::FormWindow* form = win32::FormWindow::Current();
  if (title.empty() && form != nullptr) {
    title = form->Spec().application_title;
  }
  const UINT icon = kind == MessageKind::Warning ? MB_ICONEXCLAMATION : MB_ICONINFORMATION;
  // The box draws CR LF as a line break, so the text goes in as it is.
  MessageBoxW(form != nullptr ? form->Handle() : nullptr, win32::ToWide(text).c_str(),
              win32::ToWide(title).c_str(), MB_OK | icon);
  if (form != nullptr && win32::FormWindow::Current() == form) {
    form->Reactivate();
  }
}

void PumpEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (msg.message == WM_QUIT) {
      // Left for the event loop that owns the program.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    win32::Dispatch(msg);
  }
  if (win32::FormWindow* form = win32::FormWindow::Current()) {
    form->DeliverFocusChanges();
  }
}

void EndProgram() {
  std::fflush(nullptr);
  ExitProcess(0);
}

}  // namespace platform
