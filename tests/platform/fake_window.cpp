// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake_window.h"

#include <memory>

#include "platform/backend.h"

FakeWindow::FakeWindow(const platform::FormSpec& spec) : FormCore(spec) { ShowInitialTexts(); }

FakeWindow::~FakeWindow() { Retire(); }

void FakeWindow::Press(platform::ControlIndex button) {
  FocusControl(button);
  OnFocusIn(button);
}

void FakeWindow::Type(platform::ControlIndex box, const std::string& text) {
  FocusControl(box);
  OnFocusIn(box);
  Settle();
  SetBoxText(box, text);
  Settle();
}

bool FakeWindow::PostDelivery() {
  ++posted_deliveries;
  delivery_posted_ = true;
  return true;
}

void FakeWindow::ProcessPending() {
  while (delivery_posted_ || !input_.empty()) {
    if (delivery_posted_) {
      delivery_posted_ = false;
      OnDeliveryDue();
    } else {
      const auto input = std::move(input_.front());
      input_.pop_front();
      input();
    }
  }
}

void FakeWindow::Settle() {
  ProcessPending();
  DeliverFocusChanges();
}

std::string FakeWindow::BoxText(platform::ControlIndex control) const {
  const auto found = texts_.find(control);
  return found != texts_.end() ? found->second : std::string();
}

void FakeWindow::SetBoxText(platform::ControlIndex control, std::string_view text) {
  texts_[control] = std::string(text);
  selections_[control] = {0, 0};
  OnTextChanged(control);
}

void FakeWindow::SelectInBox(platform::ControlIndex control, int start, int length) {
  selections_[control] = {start, length};
}

void FakeWindow::ShowCaption(platform::ControlIndex /*control*/, std::string_view caption) {
  shown_captions.emplace_back(caption);
}

// The backend hooks of the shared services, on the fake toolkit.
namespace platform::backend {

std::unique_ptr<FormCore> MakeForm(const FormSpec& spec) {
  return std::make_unique<FakeWindow>(spec);
}

void ProcessPendingEvents() {
  if (auto* window = dynamic_cast<FakeWindow*>(FormCore::Current())) {
    window->ProcessPending();
  }
}

void RunMessageBox(FormCore* owner, std::string_view text, MessageKind kind,
                   std::string_view title) {
  if (auto* window = dynamic_cast<FakeWindow*>(owner)) {
    window->boxes.push_back({std::string(text), kind, std::string(title)});
  }
}

}  // namespace platform::backend
