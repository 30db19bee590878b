// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focus_tracker.h"

namespace platform {

bool FocusTracker::Note(ControlIndex control) {
  if (focused_ == control) {
    return false;
  }
  if (focused_) {
    pending_.push_back({*focused_, false});
  }
  pending_.push_back({control, true});
  focused_ = control;
  return true;
}

void FocusTracker::Deliver(FormEvents& events) {
  while (!pending_.empty()) {
    const Change change = pending_.front();
    pending_.pop_front();
    ++handlers_running_;
    if (change.gained) {
      events.GotFocus(change.control);
    } else {
      events.LostFocus(change.control);
    }
    --handlers_running_;
  }
  if (handlers_running_ == 0) {
    RunWaitingClicks(events);
  }
}

void FocusTracker::ClickIfStillFocused(FormEvents& events, ControlIndex button) {
  Activate(events, {button, button});
}

void FocusTracker::Press(FormEvents& events, ControlIndex button) {
  Activate(events, {button, focused_});
}

void FocusTracker::Activate(FormEvents& events, Click click) {
  if (handlers_running_ > 0) {
    waiting_.push_back(click);
    return;
  }
  Deliver(events);
  if (focused_ == click.expected_focus) {
    events.Click(click.button);
  }
}

void FocusTracker::RunWaitingClicks(FormEvents& events) {
  while (!waiting_.empty() && handlers_running_ == 0) {
    const Click click = waiting_.front();
    waiting_.pop_front();
    if (focused_ == click.expected_focus) {
      events.Click(click.button);
    }
  }
}

std::optional<ControlIndex> FocusTracker::EnterButton() const {
  if (focused_ && spec_.controls[*focused_].kind == ControlKind::Button) {
    return focused_;
  }
  return DefaultButton();
}

std::optional<ControlIndex> FocusTracker::Find(ButtonRole role) const {
  for (ControlIndex i = 0; i < spec_.controls.size(); ++i) {
    if (spec_.controls[i].kind == ControlKind::Button && spec_.controls[i].role == role) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace platform
