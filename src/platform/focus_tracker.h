// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <deque>
#include <optional>

#include "platform.h"

namespace platform {

// A form's logical focus, and the focus changes its handlers have yet to see, for every backend.
// The toolkit reports where its focus went; the handlers see a LostFocus and a GotFocus for each
// change between the form's controls, later, from the event loop. Why changes are queued, clicks
// wait and some are dropped: docs/reentrancy.md.
class FocusTracker {
 public:
  explicit FocusTracker(const FormSpec& spec) : spec_(spec) {}

  // The focus is now on control. True when that is a change, whose events are now queued.
  bool Note(ControlIndex control);
  [[nodiscard]] std::optional<ControlIndex> Focused() const { return focused_; }

  // Hands the queued changes to the handlers, in order; each is taken off the queue before it
  // runs, since a handler that pumps comes back here.
  void Deliver(FormEvents& events);

  // A button pressed by mouse, space or access key has taken the focus: the focus handlers run
  // first, and the click is dropped unless the focus is still on the button.
  void ClickIfStillFocused(FormEvents& events, ControlIndex button);
  // Enter or Esc: the button clicks without taking the focus, and is dropped if the focus
  // handlers that run first move the focus.
  void Press(FormEvents& events, ControlIndex button);

  // The button Enter presses: the focused button, or else the default one.
  [[nodiscard]] std::optional<ControlIndex> EnterButton() const;
  [[nodiscard]] std::optional<ControlIndex> CancelButton() const {
    return Find(ButtonRole::Cancel);
  }
  [[nodiscard]] std::optional<ControlIndex> DefaultButton() const {
    return Find(ButtonRole::Default);
  }

 private:
  struct Change {
    ControlIndex control;
    bool gained;
  };

  // A click that goes ahead only if, once the focus handlers have run, the focus is still where
  // the click expects it.
  struct Click {
    ControlIndex button = 0;
    std::optional<ControlIndex> expected_focus;
  };

  void Activate(FormEvents& events, Click click);
  void RunWaitingClicks(FormEvents& events);
  [[nodiscard]] std::optional<ControlIndex> Find(ButtonRole role) const;

  const FormSpec& spec_;
  std::optional<ControlIndex> focused_;
  std::deque<Change> pending_;
  // Focus handlers that have begun and not yet returned; a click that arrives meanwhile waits
  // here until they have (docs/reentrancy.md, "What waits").
  int handlers_running_ = 0;
  std::deque<Click> waiting_;
};

}  // namespace platform
