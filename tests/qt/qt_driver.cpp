// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <array>
#include <string>

#include "endings.h"
#include "platform/qt/font_substitutes.h"
#include "text_compare.h"

namespace {

using scenario::Control;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const char* ObjectName(Control control) {
  constexpr std::array<const char*, 8> kNames = {"Label1", "Label2",   "Text1",    "Label3",
                                                 "Text2",  "Command1", "Command2", "Command3"};
  return kNames.at(static_cast<std::size_t>(control));
}

std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace

QWidget* QtDriver::Widget(Control control) const {
  return form_.Window()->findChild<QWidget*>(QLatin1String(ObjectName(control)));
}

void QtDriver::Type(std::string_view text) { form_.TypeInto("Text1", ToQString(text)); }

void QtDriver::TypeCharacter(std::string_view character) {
  QWidget* target = QApplication::focusWidget();
  const QString c = ToQString(character);
  if (c.size() == 1 && c.front().unicode() < 0x80) {
    QTest::keyClick(target, c.front().toLatin1());
  } else if (target->testAttribute(Qt::WA_InputMethodEnabled)) {
    // Characters beyond ASCII arrive as an input method commits them; input methods serve
    // only widgets that take text (not a button, nor a read-only box).
    QInputMethodEvent commit;
    commit.setCommitString(c);
    QApplication::sendEvent(target, &commit);
  }
  form_.Settle();
}

void QtDriver::Press(scenario::Key key) {
  switch (key) {
    case scenario::Key::Enter:
      form_.Key(Qt::Key_Return);
      break;
    case scenario::Key::KeypadEnter:
      form_.Key(Qt::Key_Enter, Qt::KeypadModifier);
      break;
    case scenario::Key::Escape:
      form_.Key(Qt::Key_Escape);
      break;
    case scenario::Key::Tab:
      form_.Key(Qt::Key_Tab);
      break;
    case scenario::Key::BackTab:
      form_.Key(Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case scenario::Key::Space:
      form_.Key(Qt::Key_Space);
      break;
    case scenario::Key::End:
      form_.Key(Qt::Key_End);
      break;
    case scenario::Key::Backspace:
      form_.Key(Qt::Key_Backspace);
      break;
    case scenario::Key::CtrlC:
      form_.Key(Qt::Key_C, Qt::ControlModifier);
      break;
    case scenario::Key::Delete:
      form_.Key(Qt::Key_Delete);
      break;
    case scenario::Key::Home:
      form_.Key(Qt::Key_Home);
      break;
    case scenario::Key::Left:
      form_.Key(Qt::Key_Left);
      break;
    case scenario::Key::Right:
      form_.Key(Qt::Key_Right);
      break;
    case scenario::Key::ShiftHome:
      form_.Key(Qt::Key_Home, Qt::ShiftModifier);
      break;
  }
}

std::string QtDriver::Clipboard() const {
  return QGuiApplication::clipboard()->text().toStdString();
}

void QtDriver::SetClipboard(std::string_view text) {
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtDriver::Alt(char letter) {
  form_.Key(static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
}

void QtDriver::Click(Control control) { form_.Click(ObjectName(control)); }

void QtDriver::QuickClick(Control control) { form_.QuickClick(ObjectName(control)); }

void QtDriver::CloseBox() {
  form_.Window()->windowHandle()->close();
  form_.Settle();
}

std::string QtDriver::Text(Control control) const {
  QWidget* widget = Widget(control);
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    return ToUtf8(edit->text());
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    return ToUtf8(label->text());
  }
  return ToUtf8(qobject_cast<const QPushButton*>(widget)->text());
}

std::optional<Control> QtDriver::Focused() const {
  const QWidget* focus = QApplication::focusWidget();
  for (int i = 0; i <= static_cast<int>(Control::Command3); ++i) {
    if (focus != nullptr && focus == Widget(static_cast<Control>(i))) {
      return static_cast<Control>(i);
    }
  }
  return std::nullopt;
}

std::string QtDriver::SelectedText(Control control) const {
  const auto* edit = qobject_cast<const QLineEdit*>(Widget(control));
  return edit != nullptr ? ToUtf8(edit->selectedText()) : std::string();
}

std::vector<scenario::Message> QtDriver::TakeMessages() {
  std::vector<scenario::Message> taken;
  for (const SeenMessage& seen : form_.TakeMessages()) {
    taken.push_back({ToUtf8(seen.title), ToUtf8(seen.text),
                     seen.icon == QMessageBox::Warning ? platform::MessageKind::Warning
                                                       : platform::MessageKind::Information,
                     seen.ok_only});
    if (seen.icon != QMessageBox::Warning && seen.icon != QMessageBox::Information) {
      taken.back().title += " (with an unexpected icon)";
    }
  }
  return taken;
}

namespace {

// The Windows face a font stands for: the window names the installed family it found for each
// face (font_substitutes.cpp). A family that two faces came to stands for neither.
std::string FaceOf(const QFont& font) {
  QString found;
  for (const QString& face : QFont::substitutions()) {
    if (platform::qt::InstalledFamily(face) == font.family()) {
      if (!found.isEmpty()) {
        return ToUtf8(font.family());
      }
      found = face;
    }
  }
  return ToUtf8(found.isEmpty() ? font.family() : found);
}

}  // namespace

scenario::WindowLook QtDriver::Window() const {
  const QWidget* w = form_.Window();
  const QRect frame = w->frameGeometry();
  const QRect work = w->screen()->availableGeometry();
  const auto flags = w->windowFlags();
  return {
      .caption = ToUtf8(w->windowTitle()),
      .dpi = qRound(w->screen()->logicalDotsPerInch()),
      .client_width = w->width(),
      .client_height = w->height(),
      .fixed_size = w->minimumSize() == w->maximumSize(),
      .minimize_box = flags.testFlag(Qt::WindowMinimizeButtonHint),
      .maximize_box = flags.testFlag(Qt::WindowMaximizeButtonHint),
      .close_box = flags.testFlag(Qt::WindowCloseButtonHint),
      .centre_dx = (2 * frame.left() + frame.width()) - (2 * work.left() + work.width()),
      .centre_dy = (2 * frame.top() + frame.height()) - (2 * work.top() + work.height()),
      .font_face = FaceOf(w->font()),
      .font_points = w->font().pointSizeF(),
  };
}

scenario::ControlLook QtDriver::Look(Control control) const {
  QWidget* widget = Widget(control);
  scenario::ControlLook look{
      .left = widget->x(),
      .top = widget->y(),
      .width = widget->width(),
      .height = widget->height(),
      .text = Text(control),
      .visible = widget->isVisible(),
      .enabled = widget->isEnabled(),
      .tab_stop = (widget->focusPolicy() & Qt::TabFocus) != 0,
      .font_face = FaceOf(widget->font()),
      .font_points = widget->font().pointSizeF(),
      .blue_text = widget->palette().color(QPalette::WindowText) == QColor(0, 0, 255),
      .tool_tip = ToUtf8(widget->toolTip()),
      .accessible_name = ToUtf8(widget->accessibleName()),
  };
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    look.fits_text = label->size() == label->sizeHint();
    if (label->alignment() & Qt::AlignHCenter) {
      look.alignment = platform::Alignment::Centre;
    } else if (label->alignment() & Qt::AlignRight) {
      look.alignment = platform::Alignment::Right;
    }
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    look.read_only = edit->isReadOnly();
  } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    look.default_button = button->isDefault();
  }
  return look;
}

namespace scenario {

std::unique_ptr<Driver> OpenWindow() { return std::make_unique<QtDriver>(); }

Ending RunEndingInChild(std::string_view name) {
  if (!IsEndingName(name)) {
    return Ending::Failed;
  }
  return RunInChild([name = std::string(name)](QtFormDriver& form) {
    QtDriver driver(form);
    if (!PlayEnding(driver, name)) {
      _exit(1);
    }
  });
}

}  // namespace scenario
