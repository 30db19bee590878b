// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "platform/form_core.h"

class QKeyEvent;

namespace platform::qt {

// A form built from its table out of Qt widgets. Qt's focus events only note where the focus
// went; the form's handlers hear of it from the event loop, after Qt's event has returned
// (docs/reentrancy.md).
class FormWindow final : public QWidget, public FormCore {
 public:
  explicit FormWindow(const FormSpec& spec);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  void Reactivate() override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Building and showing.
  int Pixels(int twips) const;
  void Build();
  QWidget* MakeControl(ControlIndex index);
  void SetProgramIcon();
  void ApplyColours();
  void ShowCentred() override;
  void CentreOnScreen();

  // Focus, keys and closing.
  std::optional<ControlIndex> IndexOf(const QObject* object) const;
  void FocusControl(ControlIndex control) override;
  bool PostDelivery() override;
  bool HandleKey(ControlIndex control, const QKeyEvent& key);
  void CloseWindow() override;

  // The event pump and message boxes, where other handlers run inside this one's
  // (nested_loops.cpp), and the clipboard (clipboard.cpp).
  void ProcessPendingEvents() override;
  void RunMessageBox(std::string_view text, MessageKind kind, std::string_view title) override;
  void PutOnClipboard(std::string_view text) override;

  // Texts: QLineEdit for boxes, QLabel and QPushButton captions.
  std::string BoxText(ControlIndex control) const override;
  void SetBoxText(ControlIndex control, std::string_view text) override;
  void SelectInBox(ControlIndex control, int start, int length) override;
  void ShowCaption(ControlIndex control, std::string_view caption) override;
  void FitToCaption(ControlIndex control) override;

  qreal dpi_ = 96;
  bool centred_in_frame_ = false;
  std::vector<QWidget*> controls_;  // owned by this widget as their parent
};

}  // namespace platform::qt
