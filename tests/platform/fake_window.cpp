// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake_window.h"

#include <algorithm>
#include <utility>

FakeWindow::FakeWindow(const platform::FormSpec& spec) : FormCore(spec) { ShowInitialTexts(); }

FakeWindow::~FakeWindow() { Retire(); }

void FakeWindow::Press(platform::ControlIndex control) {
  if (!TakesFocus(control)) {
    return;
  }
  FocusControl(control);
  OnFocusIn(control);
  if (Spec().controls[control].kind == platform::ControlKind::Button) {
    down_ = control;
  }
}

void FakeWindow::Release() {
  const auto button = std::exchange(down_, std::nullopt);
  if (button && active_ && focus_ == button) {
    OnButtonClicked(*button);
  }
}

void FakeWindow::Tab(bool backward) {
  const std::size_t count = Spec().controls.size();
  std::size_t at = focus_.value_or(0);
  for (std::size_t step = 0; step < count; ++step) {
    at = backward ? (at + count - 1) % count : (at + 1) % count;
    if (TakesFocus(at)) {
      FocusControl(at);
      OnFocusIn(at);
      return;
    }
  }
}

void FakeWindow::Type(platform::ControlIndex box, const std::string& text) {
  FocusControl(box);
  OnFocusIn(box);
  Settle();
  SetBoxText(box, text);
  Settle();
}

void FakeWindow::Edit(const std::string& text) {
  if (!focus_ || !active_) {
    return;
  }
  const platform::ControlSpec& control = Spec().controls[*focus_];
  if (control.kind == platform::ControlKind::TextBox && !control.read_only &&
      BoxText(*focus_) != text) {
    SetBoxText(*focus_, text);
  }
}

void FakeWindow::Deactivate() {
  active_ = false;
  down_.reset();
}

void FakeWindow::Activate() {
  active_ = true;
  if (focus_) {
    OnFocusIn(*focus_);
  }
}

bool FakeWindow::PostDelivery() {
  ++posted_deliveries;
  delivery_posted_ = true;
  return true;
}

void FakeWindow::ProcessPending() {
  const auto reaching =
      static_cast<std::size_t>(std::count_if(input_.begin(), input_.end(), [](const Input& input) {
        return input.reach == Reach::Pumps;
      }));
  std::size_t inputs = input_limit ? input_limit(reaching) : reaching;
  for (;;) {
    if (delivery_posted_) {
      delivery_posted_ = false;
      OnDeliveryDue();
      continue;
    }
    const auto next = NextForPump();
    if (inputs == 0 || next == input_.end()) {
      return;
    }
    --inputs;
    const std::function<void()> run = std::move(next->run);
    input_.erase(next);
    run();
  }
}

std::deque<FakeWindow::Input>::iterator FakeWindow::NextForPump() {
  return std::find_if(input_.begin(), input_.end(),
                      [](const Input& input) { return input.reach == Reach::Pumps; });
}

void FakeWindow::RunNext() {
  if (delivery_posted_) {
    delivery_posted_ = false;
    OnDeliveryDue();
    return;
  }
  const std::function<void()> run = std::move(input_.front().run);
  input_.pop_front();
  run();
}

void FakeWindow::ProcessPostedOnly() {
  while (delivery_posted_) {
    delivery_posted_ = false;
    OnDeliveryDue();
  }
}

void FakeWindow::Settle() {
  while (delivery_posted_ || !input_.empty()) {
    RunNext();
  }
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

void FakeWindow::FocusControl(platform::ControlIndex control) {
  if (focus_ != control) {
    down_.reset();  // a button that loses the focus comes up without clicking
  }
  focus_ = control;
}

// The box takes the activation and the keyboard: a button held down comes up, and input waiting
// for the form goes to the box instead.
void FakeWindow::RunMessageBox(std::string_view text, platform::MessageKind kind,
                               std::string_view title) {
  boxes.push_back({std::string(text), kind, std::string(title)});
  Deactivate();
  input_.clear();
  if (modal_loop) {
    const Box shown = boxes.back();  // the loop may show more boxes
    modal_loop(shown);
  }
}

void FakeWindow::Reactivate() {
  ++reactivations;
  active_ = true;
  if (const auto focused = FocusedControl()) {
    FocusControl(*focused);
  }
}

void FakeWindow::EndProgram() {
  ended = true;
  throw ProgramEnded{};
}
