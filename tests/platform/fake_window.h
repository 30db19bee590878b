// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/form_core.h"

// A toolkit in memory under the form core: text boxes are strings, focus is an index, and the
// event loop is two queues, posted calls first and then input, as real toolkits order them.
// Message boxes are recorded and closed at once.
class FakeWindow final : public platform::FormCore {
 public:
  struct Box {
    std::string text;
    platform::MessageKind kind;
    std::string title;
  };

  explicit FakeWindow(const platform::FormSpec& spec);
  ~FakeWindow() override;

  void Reactivate() override { ++reactivations; }

  // What a user does. The press of a click takes the focus at once; the click follows as input.
  void Press(platform::ControlIndex button);
  void QueueInput(std::function<void()> input) { input_.push_back(std::move(input)); }
  void QueueClick(platform::ControlIndex button) {
    QueueInput([this, button] { OnButtonClicked(button); });
  }
  void Type(platform::ControlIndex box, const std::string& text);
  void Enter() { OnEnter(); }
  void CloseBox() { OnCloseRequested(); }

  // Runs the event loop until both queues are empty.
  void Settle();
  // One round of it, as a pump inside a handler runs it.
  void ProcessPending();

  [[nodiscard]] std::optional<platform::ControlIndex> ToolkitFocus() const { return focus_; }
  [[nodiscard]] std::pair<int, int> Selection(platform::ControlIndex box) const {
    return selections_.at(box);
  }

  std::vector<Box> boxes;
  std::vector<std::string> shown_captions;
  std::vector<platform::ControlIndex> fitted;
  int centred = 0;
  int reactivations = 0;
  int posted_deliveries = 0;

 protected:
  std::string BoxText(platform::ControlIndex control) const override;
  void SetBoxText(platform::ControlIndex control, std::string_view text) override;
  void SelectInBox(platform::ControlIndex control, int start, int length) override;
  void ShowCaption(platform::ControlIndex control, std::string_view caption) override;
  void FitToCaption(platform::ControlIndex control) override { fitted.push_back(control); }
  void FocusControl(platform::ControlIndex control) override { focus_ = control; }
  void ShowCentred() override { ++centred; }
  bool PostDelivery() override;
  void CloseWindow() override { OnCloseRequested(); }

 private:
  std::map<platform::ControlIndex, std::string> texts_;
  std::map<platform::ControlIndex, std::pair<int, int>> selections_;
  std::optional<platform::ControlIndex> focus_;
  bool delivery_posted_ = false;
  std::deque<std::function<void()>> input_;
};
