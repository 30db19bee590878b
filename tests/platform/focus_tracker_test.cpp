// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The order of focus events and clicks, as every backend hands them to a form's handlers.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/focus_tracker.h"

namespace {

using platform::ControlIndex;
using platform::FocusTracker;

constexpr ControlIndex kInput = 0;
constexpr ControlIndex kResult = 1;
constexpr ControlIndex kDefault = 2;
constexpr ControlIndex kCancel = 3;
constexpr ControlIndex kPlain = 4;

constexpr std::array kControls = {
    platform::ControlSpec{.name = "Input", .kind = platform::ControlKind::TextBox},
    platform::ControlSpec{.name = "Result", .kind = platform::ControlKind::TextBox},
    platform::ControlSpec{.name = "Default",
                          .kind = platform::ControlKind::Button,
                          .role = platform::ButtonRole::Default},
    platform::ControlSpec{.name = "Cancel",
                          .kind = platform::ControlKind::Button,
                          .role = platform::ButtonRole::Cancel},
    platform::ControlSpec{.name = "Plain", .kind = platform::ControlKind::Button},
};

constexpr platform::FormSpec kSpec{.name = "Form", .controls = kControls};

// A form whose input check pumps events first, as the calculator's does: whatever input is
// waiting in that pump (the release of a quick click, a key) runs inside the check. A failed
// check pulls the focus back to the input box.
class CheckingForm final : public platform::FormEvents {
 public:
  explicit CheckingForm(FocusTracker& focus) : focus_(focus) {}

  bool input_valid = true;
  bool check_pumps = true;
  // Input that arrives while the check pumps.
  std::function<void()> in_pump;
  std::vector<std::string> log;

  void Load() override {}
  void Unload() override {}
  void Click(ControlIndex control) override { log.push_back("Click " + Name(control)); }
  void Change(ControlIndex /*control*/) override {}
  void GotFocus(ControlIndex control) override { log.push_back("GotFocus " + Name(control)); }
  void LostFocus(ControlIndex control) override {
    log.push_back("LostFocus " + Name(control) + " begins");
    if (control == kInput) {
      if (in_pump) {
        std::exchange(in_pump, nullptr)();
      }
      if (check_pumps) {
        focus_.Deliver(*this);  // the rest of the pump
      }
      if (!input_valid) {
        log.emplace_back("warning");
        focus_.Note(kInput);
      }
    }
    log.push_back("LostFocus " + Name(control) + " returns");
  }

 private:
  static std::string Name(ControlIndex control) { return std::string(kControls[control].name); }

  FocusTracker& focus_;
};

class FocusTrackerTest : public testing::Test {
 protected:
  FocusTrackerTest() {
    focus.Note(kInput);
    focus.Deliver(form);
    form.log.clear();
  }

  FocusTracker focus{kSpec};
  CheckingForm form{focus};
};

// A quick click: the button takes the focus on the press, the toolkit's queued focus delivery
// runs the check, and the release (the click) is already waiting inside the check's pump.
TEST_F(FocusTrackerTest, QuickClickWaitsForTheCheckToReturn) {
  focus.Note(kPlain);
  form.in_pump = [this] { focus.ClickIfStillFocused(form, kPlain); };
  focus.Deliver(form);
  EXPECT_EQ(form.log, (std::vector<std::string>{"LostFocus Input begins", "GotFocus Plain",
                                                "LostFocus Input returns", "Click Plain"}));
}

TEST_F(FocusTrackerTest, QuickClickIsDroppedWhenTheCheckFails) {
  form.input_valid = false;
  focus.Note(kCancel);
  form.in_pump = [this] { focus.ClickIfStillFocused(form, kCancel); };
  focus.Deliver(form);
  EXPECT_EQ(form.log,
            (std::vector<std::string>{"LostFocus Input begins", "GotFocus Cancel", "warning",
                                      "LostFocus Input returns", "LostFocus Cancel begins",
                                      "LostFocus Cancel returns", "GotFocus Input"}));
  EXPECT_EQ(focus.Focused(), kInput);
}

// A slow click: the release comes after the delivery; the outcome must be the same.
TEST_F(FocusTrackerTest, SlowClickGivesTheSameOutcome) {
  for (const bool valid : {true, false}) {
    SCOPED_TRACE(valid ? "numeric" : "not numeric");
    form.input_valid = valid;
    focus.Note(kInput);
    focus.Deliver(form);
    form.log.clear();
    focus.Note(kPlain);
    focus.Deliver(form);
    focus.ClickIfStillFocused(form, kPlain);
    const bool clicked = !form.log.empty() && form.log.back() == "Click Plain";
    EXPECT_EQ(clicked, valid);
    EXPECT_EQ(focus.Focused(), valid ? kPlain : kInput);
  }
}

// Clicks that arrive before any delivery: the click runs the handlers itself, then clicks.
TEST_F(FocusTrackerTest, ClickDeliversPendingChangesFirst) {
  focus.Note(kPlain);
  focus.ClickIfStillFocused(form, kPlain);
  EXPECT_EQ(form.log, (std::vector<std::string>{"LostFocus Input begins", "GotFocus Plain",
                                                "LostFocus Input returns", "Click Plain"}));
}

// Enter or Esc while the check pumps: the press waits too, and goes ahead only if the check left
// the focus where it was when the key came.
TEST_F(FocusTrackerTest, KeyPressDuringTheCheckWaits) {
  struct Case {
    const char* name;
    bool valid;
    bool clicks;
  };
  for (const Case& c : {Case{"numeric", true, true}, Case{"not numeric", false, false}}) {
    SCOPED_TRACE(c.name);
    form.input_valid = c.valid;
    focus.Note(kInput);
    focus.Deliver(form);
    form.log.clear();
    focus.Note(kResult);  // Tab, then Esc, typed faster than the check
    form.in_pump = [this] { focus.Press(form, *focus.CancelButton()); };
    focus.Deliver(form);
    const bool clicked = !form.log.empty() && form.log.back() == "Click Cancel";
    EXPECT_EQ(clicked, c.clicks);
    EXPECT_EQ(form.log.front(), "LostFocus Input begins");
  }
}

// Enter and Esc press their button without moving the focus.
TEST_F(FocusTrackerTest, PressKeepsTheFocus) {
  focus.Press(form, *focus.EnterButton());
  focus.Press(form, *focus.CancelButton());
  EXPECT_EQ(form.log, (std::vector<std::string>{"Click Default", "Click Cancel"}));
  EXPECT_EQ(focus.Focused(), kInput);
}

TEST_F(FocusTrackerTest, EnterPressesTheFocusedButtonElseTheDefault) {
  EXPECT_EQ(focus.EnterButton(), kDefault);
  focus.Note(kResult);
  EXPECT_EQ(focus.EnterButton(), kDefault);
  focus.Note(kPlain);
  EXPECT_EQ(focus.EnterButton(), kPlain);
  focus.Note(kCancel);
  EXPECT_EQ(focus.EnterButton(), kCancel);
}

TEST_F(FocusTrackerTest, FocusMovesAreQueuedInOrder) {
  form.check_pumps = false;
  EXPECT_FALSE(focus.Note(kInput));
  EXPECT_TRUE(focus.Note(kResult));
  EXPECT_TRUE(focus.Note(kPlain));
  EXPECT_TRUE(form.log.empty());
  focus.Deliver(form);
  EXPECT_EQ(form.log, (std::vector<std::string>{"LostFocus Input begins", "LostFocus Input returns",
                                                "GotFocus Result", "LostFocus Result begins",
                                                "LostFocus Result returns", "GotFocus Plain"}));
}

}  // namespace
