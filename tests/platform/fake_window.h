// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/form_core.h"

// A toolkit in memory under the form core: text boxes are strings, focus is an index, and the
// event loop is two queues, posted calls first and then input, as real toolkits order them.
// A pump inside a handler runs the posted calls; of the input, it may let through what a toolkit
// could let through (posted or synthetic input), but never a text edit: the backends' pumps leave
// user input to the event loop. Message boxes are recorded and closed at once, unless modal_loop
// runs them. It takes the place of a backend by overriding the form core's toolkit primitives and
// services; nothing is swapped at link time.
class FakeWindow final : public platform::FormCore {
 public:
  struct Box {
    std::string text;
    platform::MessageKind kind;
    std::string title;
  };

  // What EndProgram throws instead of ending the test program.
  struct ProgramEnded {};

  explicit FakeWindow(const platform::FormSpec& spec);
  ~FakeWindow() override;
  FakeWindow(const FakeWindow&) = delete;
  FakeWindow& operator=(const FakeWindow&) = delete;

  // What a user does, as a toolkit reports it. A mouse press takes the focus at once (a button
  // stays down); the release clicks a button that is still down and focused.
  void Press(platform::ControlIndex control);
  void Release();
  // Input a pump may let through, or only the event loop delivers.
  enum class Reach { Pumps, EventLoop };
  void QueueInput(std::function<void()> input, Reach reach = Reach::Pumps) {
    input_.push_back({std::move(input), reach});
  }
  void QueueClick(platform::ControlIndex button) {
    QueueInput([this, button] { OnButtonClicked(button); });
  }
  // A text edit typed ahead: it reaches the focused box once the event loop comes round.
  void QueueEdit(const std::string& text) {
    QueueInput([this, text] { Edit(text); }, Reach::EventLoop);
  }
  // Tab and Shift+Tab: the next or previous control that takes the focus, round the form.
  void Tab(bool backward);
  void Type(platform::ControlIndex box, const std::string& text);
  // The focused box's text as the user edits it, when the box can be edited.
  void Edit(const std::string& text);
  void Enter() { OnEnter(); }
  void Escape() { OnEscape(); }
  void AccessKey(platform::ControlIndex button) { OnAccessKey(button); }
  void CloseBox() { OnCloseRequested(); }
  // Ctrl+C where the toolkit has the focus; true when the form took it.
  bool CopyKey() { return focus_ && OnCopyKey(*focus_); }
  // Another window is activated, and the form again.
  void Deactivate();
  void Activate();

  // Runs the event loop until both queues are empty.
  void Settle();
  // One round of it, as a pump inside a handler runs it: the posted calls, and the input that
  // reaches pumps. input_limit, when set, tells how many of those inputs waiting now this round
  // takes (a toolkit may not have read the rest yet).
  void ProcessPending();
  // The modal loop's own round: posted calls run, input to the form does not reach it.
  void ProcessPostedOnly();

  [[nodiscard]] std::optional<platform::ControlIndex> ToolkitFocus() const { return focus_; }
  [[nodiscard]] std::pair<int, int> Selection(platform::ControlIndex box) const {
    return selections_.at(box);
  }
  [[nodiscard]] std::size_t QueuedInputs() const { return input_.size(); }
  [[nodiscard]] bool DeliveryPosted() const { return delivery_posted_; }

  std::vector<Box> boxes;
  std::vector<std::string> shown_captions;
  std::vector<platform::ControlIndex> fitted;
  int centred = 0;
  int reactivations = 0;
  int posted_deliveries = 0;
  bool ended = false;
  std::optional<std::string> clipboard;
  // Runs a box's modal loop; without it a box closes at once.
  std::function<void(const Box&)> modal_loop;
  std::function<std::size_t(std::size_t waiting)> input_limit;

 protected:
  std::string BoxText(platform::ControlIndex control) const override;
  void SetBoxText(platform::ControlIndex control, std::string_view text) override;
  void SelectInBox(platform::ControlIndex control, int start, int length) override;
  void ShowCaption(platform::ControlIndex control, std::string_view caption) override;
  void FitToCaption(platform::ControlIndex control) override { fitted.push_back(control); }
  void FocusControl(platform::ControlIndex control) override;
  void ShowCentred() override { ++centred; }
  bool PostDelivery() override;
  void CloseWindow() override { OnCloseRequested(); }
  void ProcessPendingEvents() override { ProcessPending(); }
  void RunMessageBox(std::string_view text, platform::MessageKind kind,
                     std::string_view title) override;
  void Reactivate() override;
  [[noreturn]] void EndProgram() override;
  void PutOnClipboard(std::string_view text) override { clipboard = std::string(text); }

 private:
  struct Input {
    std::function<void()> run;
    Reach reach;
  };

  // The next posted call, or else the next input.
  void RunNext();
  // The first waiting input a pump may take, if any.
  [[nodiscard]] std::deque<Input>::iterator NextForPump();

  std::map<platform::ControlIndex, std::string> texts_;
  std::map<platform::ControlIndex, std::pair<int, int>> selections_;
  std::optional<platform::ControlIndex> focus_;
  std::optional<platform::ControlIndex> down_;  // the button a mouse press holds down
  bool active_ = true;
  bool delivery_posted_ = false;
  std::deque<Input> input_;
};
