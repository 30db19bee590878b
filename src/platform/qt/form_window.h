#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/focus_tracker.h"
#include "platform/platform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::qt {

// A form built from its table. Qt's focus events only note where the focus went; the form's
// handlers hear of it from the event loop, after Qt's event has returned (see FocusTracker).
class FormWindow final : public QWidget, public Form {
 public:
  explicit FormWindow(const FormSpec& spec);
  ~FormWindow() override;

  // The one open form, if any.
  static FormWindow* Current();

  void AttachEvents(std::unique_ptr<FormEvents> events);
  FormEvents& Events() { return *events_; }
  const FormSpec& Spec() const { return spec_; }

  // Raises Load, shows the form centred and focuses the first control that takes the focus.
  void Start();

  // Hands the queued focus changes to the handlers, in order.
  void DeliverFocusChanges();
  // After a modal box: the form is active again with its current control focused.
  void Reactivate();

  // Form
  std::string Text(ControlIndex control) const override;
  void SetText(ControlIndex control, std::string_view text) override;
  int TextLength(ControlIndex control) const override;
  void Select(ControlIndex control, int start, int length) override;
  void SetFocus(ControlIndex control) override;
  void Close() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  int Pixels(int twips) const;
  void Build();
  void CentreOnScreen();
  void SetProgramIcon();
  void ApplyCaption(ControlIndex control);
  std::optional<ControlIndex> IndexOf(const QObject* object) const;
  void NoteFocus(ControlIndex control);
  void ScheduleDelivery();
  void ClickIfStillFocused(ControlIndex button);
  void Press(ControlIndex button);
  bool HandleKey(const QKeyEvent& key);

  const FormSpec& spec_;
  qreal dpi_ = 96;
  std::vector<QWidget*> controls_;        // owned by this widget as their parent
  std::vector<std::string> label_texts_;  // captions as set, line breaks included
  std::unique_ptr<FormEvents> events_;
  FocusTracker focus_;
  bool delivery_scheduled_ = false;
  bool unloading_ = false;
};

}  // namespace platform::qt
