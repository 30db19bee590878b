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
    if (change.gained) {
      events.GotFocus(change.control);
    } else {
      events.LostFocus(change.control);
    }
  }
}

void FocusTracker::ClickIfStillFocused(FormEvents& events, ControlIndex button) {
  Deliver(events);
  if (focused_ == button) {
    events.Click(button);
  }
}

void FocusTracker::Press(FormEvents& events, ControlIndex button) {
  Deliver(events);
  events.Click(button);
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
