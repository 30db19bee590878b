// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "font_substitutes.h"
#include "line_edit.h"
#include "platform/backend.h"
#include "platform/readable_colour.h"
#include "qt_text.h"

namespace platform {

std::unique_ptr<FormCore> backend::MakeForm(const FormSpec& spec) {
  return std::make_unique<qt::FormWindow>(spec);
}

namespace qt {
namespace {

QFont MakeFont(const Font& font) {
  QFont qfont(InstalledFamily(ToQString(font.face)));
  qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  return qfont;
}

// Qt's offscreen and minimal platforms keep no stacking order: their windows cannot be raised,
// and Qt says so on standard error each time it is asked.
bool CanRaise() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

Qt::Alignment ToQt(Alignment alignment) {
  switch (alignment) {
    case Alignment::Centre:
      return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

FormWindow::FormWindow(const FormSpec& spec) : FormCore(spec) {
  InstallFontSubstitutes();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    dpi_ = screen->logicalDotsPerInch();
  }
  Build();
}

FormWindow::~FormWindow() { Retire(); }

int FormWindow::Pixels(int twips) const { return qRound(twips * dpi_ / kTwipsPerInch); }

void FormWindow::Build() {
  const FormSpec& spec = Spec();
  setObjectName(ToQString(spec.name));
  setWindowTitle(ToQString(spec.caption));
  // Fixed single border: minimize and close, no maximize, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(Pixels(spec.client_width), Pixels(spec.client_height));
  setFont(MakeFont(spec.font));
  SetProgramIcon();

  controls_.reserve(spec.controls.size());
  QWidget* previous_focusable = nullptr;
  for (ControlIndex i = 0; i < spec.controls.size(); ++i) {
    QWidget* widget = MakeControl(i);
    controls_.push_back(widget);
    if (TakesFocus(i)) {
      if (previous_focusable != nullptr) {
        setTabOrder(previous_focusable, widget);
      }
      previous_focusable = widget;
    }
  }
  ShowInitialTexts();
  ApplyColours();

  // A screen reader names a box after its label; the label's access key would focus the box.
  for (ControlIndex i = 0; i < spec.controls.size(); ++i) {
    if (const auto label_index = spec.controls[i].labelled_by) {
      controls_[i]->setAccessibleName(ForDisplay(spec.controls[*label_index].text).trimmed());
      if (auto* label = qobject_cast<QLabel*>(controls_[*label_index])) {
        label->setBuddy(controls_[i]);
      }
    }
  }
}

QWidget* FormWindow::MakeControl(ControlIndex index) {
  const ControlSpec& c = Spec().controls[index];
  QWidget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(this);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(ToQt(c.alignment));
      label->setFocusPolicy(Qt::NoFocus);
      widget = label;
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = new LineEdit(this);
      edit->setReadOnly(c.read_only);
      connect(edit, &QLineEdit::textChanged, this, [this, index] { OnTextChanged(index); });
      widget = edit;
      break;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(this);
      button->setAutoDefault(false);
      button->setDefault(c.role == ButtonRole::Default);
      connect(button, &QPushButton::clicked, this, [this, index] { OnButtonClicked(index); });
      widget = button;
      break;
    }
  }
  widget->setObjectName(ToQString(c.name));
  widget->setGeometry(Pixels(c.bounds.left), Pixels(c.bounds.top), Pixels(c.bounds.width),
                      Pixels(c.bounds.height));
  if (c.font != nullptr) {
    widget->setFont(MakeFont(*c.font));
  }
  if (!c.tool_tip.empty()) {
    widget->setToolTip(ToQString(c.tool_tip));
  }
  widget->installEventFilter(this);
  return widget;
}

// A coloured label keeps its colour where it is readable on the window's background, and takes
// a readable one of the same hue where the desktop's palette makes it too dark (or too light).
void FormWindow::ApplyColours() {
  const QColor window = palette().color(QPalette::Window);
  const Scheme scheme{.background = {static_cast<std::uint8_t>(window.red()),
                                     static_cast<std::uint8_t>(window.green()),
                                     static_cast<std::uint8_t>(window.blue())}};
  for (ControlIndex i = 0; i < controls_.size(); ++i) {
    if (const auto& wanted = Spec().controls[i].colour) {
      const Colour shown = ReadableColour(*wanted, scheme);
      QPalette label = controls_[i]->palette();
      label.setColor(QPalette::WindowText, QColor(shown.red, shown.green, shown.blue));
      controls_[i]->setPalette(label);
    }
  }
}

// A palette or style changed while the program runs (a theme switched, a dark scheme set).
void FormWindow::changeEvent(QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange ||
      type == QEvent::StyleChange) {
    ApplyColours();
  }
  QWidget::changeEvent(event);
}

// The program's icon is linked in as Qt resources by the program (not by every test). The
// images are read with QtGui's own PNG reader, told the format and not to guess: guessing, Qt
// loads every image plugin (gif, ico, jpeg, svg with QtSvg) to ask each about the file.
void FormWindow::SetProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    if (const QImage image = reader.read(); !image.isNull()) {
      icon.addPixmap(QPixmap::fromImage(image));
    }
  }
  if (!icon.isNull()) {
    setWindowIcon(icon);
    QGuiApplication::setWindowIcon(icon);
  }
}

void FormWindow::ShowCentred() {
  CentreOnScreen();
  show();
  // The frame is known only once shown; centre the whole window, frame included.
  CentreOnScreen();
  if (CanRaise()) {
    raise();
  }
  activateWindow();
}

// A window manager frames the window only after it is shown, and may place it by the frame's
// corner; once the frame is known, the whole window is centred again, once.
bool FormWindow::event(QEvent* event) {
  const auto type = event->type();
  if (!centred_in_frame_ && isVisible() &&
      (type == QEvent::Move || type == QEvent::WindowActivate) &&
      frameGeometry().size() != size()) {
    centred_in_frame_ = true;
    CentreOnScreen();
  }
  return QWidget::event(event);
}

void FormWindow::CentreOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(available.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2));
  }
}

std::optional<ControlIndex> FormWindow::IndexOf(const QObject* object) const {
  for (ControlIndex i = 0; i < controls_.size(); ++i) {
    if (controls_[i] == object) {
      return i;
    }
  }
  return std::nullopt;
}

// --- Focus, keys and closing --------------------------------------------------------------

bool FormWindow::PostDelivery() {
  QMetaObject::invokeMethod(
      this, [this] { OnDeliveryDue(); }, Qt::QueuedConnection);
  return true;
}

void FormWindow::Reactivate() {
  activateWindow();
  if (CanRaise()) {
    raise();
  }
  if (const auto focused = FocusedControl()) {
    controls_[*focused]->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void FormWindow::FocusControl(ControlIndex control) {
  controls_[control]->setFocus(Qt::OtherFocusReason);
}

bool FormWindow::HandleKey(ControlIndex control, const QKeyEvent& key) {
  const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_C) {
    return OnCopyKey(control);
  }
  if (modifiers != Qt::NoModifier) {
    return false;
  }
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    return OnEnter();
  }
  if (key.key() == Qt::Key_Escape) {
    return OnEscape();
  }
  return false;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto index = IndexOf(watched);
  if (!index) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      OnFocusIn(*index);
      break;
    case QEvent::KeyPress:
      if (const auto* key = dynamic_cast<const QKeyEvent*>(event);
          key != nullptr && HandleKey(*index, *key)) {
        return true;
      }
      break;
    case QEvent::Shortcut:
      // An access key: the button takes the focus and then clicks, without Qt's delayed click.
      if (Spec().controls[*index].kind == ControlKind::Button) {
        OnAccessKey(*index);
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FormWindow::CloseWindow() { close(); }

void FormWindow::closeEvent(QCloseEvent* event) {
  OnCloseRequested();
  event->accept();
}

// --- Texts --------------------------------------------------------------------------------

std::string FormWindow::BoxText(ControlIndex control) const {
  return qobject_cast<const QLineEdit*>(controls_[control])->text().toStdString();
}

void FormWindow::SetBoxText(ControlIndex control, std::string_view text) {
  qobject_cast<QLineEdit*>(controls_[control])->setText(ToQString(text));
}

void FormWindow::SelectInBox(ControlIndex control, int start, int length) {
  qobject_cast<QLineEdit*>(controls_[control])->setSelection(start, length);
}

void FormWindow::ShowCaption(ControlIndex control, std::string_view caption) {
  if (auto* label = qobject_cast<QLabel*>(controls_[control])) {
    label->setText(ForDisplay(caption));
  } else if (auto* button = qobject_cast<QPushButton*>(controls_[control])) {
    button->setText(ForDisplay(caption));
  }
}

void FormWindow::FitToCaption(ControlIndex control) { controls_[control]->adjustSize(); }

}  // namespace qt
}  // namespace platform
