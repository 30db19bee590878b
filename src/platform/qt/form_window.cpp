#include "form_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "font_substitutes.h"
#include "line_edit.h"

namespace platform::qt {
namespace {

FormWindow* g_current = nullptr;  // the one open form

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Labels break lines with CR LF; Qt draws a lone line feed.
QString ForDisplay(std::string_view text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

QFont MakeFont(const Font& font) {
  QFont qfont(ToQString(font.face));
  qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  return qfont;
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

FormWindow::FormWindow(const FormSpec& spec) : spec_(spec), focus_(spec) {
  InstallFontSubstitutes();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    dpi_ = screen->logicalDotsPerInch();
  }
  g_current = this;
  Build();
}

FormWindow::~FormWindow() {
  if (g_current == this) {
    g_current = nullptr;
  }
  // The handlers refer to the form; they go first.
  events_.reset();
}

FormWindow* FormWindow::Current() { return g_current; }

int FormWindow::Pixels(int twips) const { return qRound(twips * dpi_ / kTwipsPerInch); }

void FormWindow::Build() {
  setObjectName(ToQString(spec_.name));
  setWindowTitle(ToQString(spec_.caption));
  // Fixed single border: minimize and close, no maximize, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(Pixels(spec_.client_width), Pixels(spec_.client_height));
  setFont(MakeFont(spec_.font));
  SetProgramIcon();

  controls_.reserve(spec_.controls.size());
  label_texts_.resize(spec_.controls.size());
  QWidget* previous_focusable = nullptr;
  for (ControlIndex i = 0; i < spec_.controls.size(); ++i) {
    const ControlSpec& c = spec_.controls[i];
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
        connect(edit, &QLineEdit::textChanged, this, [this, i] {
          if (events_) {
            events_->Change(i);
          }
        });
        widget = edit;
        break;
      }
      case ControlKind::Button: {
        auto* button = new QPushButton(this);
        button->setAutoDefault(false);
        button->setDefault(c.role == ButtonRole::Default);
        connect(button, &QPushButton::clicked, this, [this, i] { ClickIfStillFocused(i); });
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
    if (c.colour) {
      QPalette palette = widget->palette();
      palette.setColor(QPalette::WindowText,
                       QColor(c.colour->red, c.colour->green, c.colour->blue));
      widget->setPalette(palette);
    }
    if (!c.tool_tip.empty()) {
      widget->setToolTip(ToQString(c.tool_tip));
    }
    widget->installEventFilter(this);
    controls_.push_back(widget);
    if (widget->focusPolicy() != Qt::NoFocus) {
      if (previous_focusable != nullptr) {
        setTabOrder(previous_focusable, widget);
      }
      previous_focusable = widget;
    }
  }

  for (ControlIndex i = 0; i < spec_.controls.size(); ++i) {
    const ControlSpec& c = spec_.controls[i];
    if (c.kind == ControlKind::TextBox) {
      static_cast<QLineEdit*>(controls_[i])->setText(ToQString(c.text));
    } else {
      label_texts_[i] = std::string(c.text);
      ApplyCaption(i);
    }
    if (c.labelled_by) {
      const QString name = ForDisplay(spec_.controls[*c.labelled_by].text).trimmed();
      controls_[i]->setAccessibleName(name);
      if (auto* label = qobject_cast<QLabel*>(controls_[*c.labelled_by])) {
        label->setBuddy(controls_[i]);
      }
    }
  }
}

void FormWindow::ApplyCaption(ControlIndex control) {
  const ControlSpec& c = spec_.controls[control];
  const QString shown = ForDisplay(label_texts_[control]);
  if (auto* label = qobject_cast<QLabel*>(controls_[control])) {
    label->setText(shown);
    if (c.auto_size) {
      label->adjustSize();
    }
  } else if (auto* button = qobject_cast<QPushButton*>(controls_[control])) {
    button->setText(shown);
  }
}

void FormWindow::AttachEvents(std::unique_ptr<FormEvents> events) { events_ = std::move(events); }

void FormWindow::Start() {
  events_->Load();
  CentreOnScreen();
  show();
  // The frame is known only once shown; centre the whole window, frame included.
  CentreOnScreen();
  raise();
  activateWindow();
  for (ControlIndex i = 0; i < controls_.size(); ++i) {
    if (controls_[i]->focusPolicy() != Qt::NoFocus) {
      SetFocus(i);
      break;
    }
  }
}

// The program's icon is linked in as Qt resources by the program (not by every test).
void FormWindow::SetProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    const QString path = QStringLiteral(":/icons/%1.png").arg(size);
    if (QFile::exists(path)) {
      icon.addFile(path, QSize(size, size));
    }
  }
  if (!icon.isNull()) {
    setWindowIcon(icon);
    QGuiApplication::setWindowIcon(icon);
  }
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

// --- Focus --------------------------------------------------------------------------------

void FormWindow::NoteFocus(ControlIndex control) {
  if (focus_.Note(control)) {
    ScheduleDelivery();
  }
}

void FormWindow::ScheduleDelivery() {
  if (delivery_scheduled_) {
    return;
  }
  delivery_scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        delivery_scheduled_ = false;
        DeliverFocusChanges();
      },
      Qt::QueuedConnection);
}

void FormWindow::DeliverFocusChanges() {
  if (events_) {
    focus_.Deliver(*events_);
  }
}

void FormWindow::Reactivate() {
  activateWindow();
  raise();
  if (const auto focused = focus_.Focused()) {
    controls_[*focused]->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void FormWindow::SetFocus(ControlIndex control) {
  NoteFocus(control);
  controls_[control]->setFocus(Qt::OtherFocusReason);
}

// --- Buttons and keys ---------------------------------------------------------------------

void FormWindow::ClickIfStillFocused(ControlIndex button) {
  if (events_) {
    focus_.ClickIfStillFocused(*events_, button);
  }
}

void FormWindow::Press(ControlIndex button) {
  if (events_) {
    focus_.Press(*events_, button);
  }
}

bool FormWindow::HandleKey(const QKeyEvent& key) {
  const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier) {
    return false;
  }
  std::optional<ControlIndex> button;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    button = focus_.EnterButton();
  } else if (key.key() == Qt::Key_Escape) {
    button = focus_.CancelButton();
  }
  if (!button) {
    return false;
  }
  Press(*button);
  return true;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto index = IndexOf(watched);
  if (!index) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      NoteFocus(*index);
      break;
    case QEvent::KeyPress:
      if (HandleKey(*static_cast<QKeyEvent*>(event))) {
        return true;
      }
      break;
    case QEvent::Shortcut:
      // An access key: the button takes the focus and then clicks, without Qt's delayed click.
      if (spec_.controls[*index].kind == ControlKind::Button) {
        SetFocus(*index);
        ClickIfStillFocused(*index);
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (events_ && !unloading_) {
    unloading_ = true;
    events_->Unload();
    unloading_ = false;
  }
  event->accept();
}

// --- Texts --------------------------------------------------------------------------------

std::string FormWindow::Text(ControlIndex control) const {
  if (const auto* edit = qobject_cast<const QLineEdit*>(controls_[control])) {
    return edit->text().toStdString();
  }
  return label_texts_[control];
}

void FormWindow::SetText(ControlIndex control, std::string_view text) {
  if (auto* edit = qobject_cast<QLineEdit*>(controls_[control])) {
    edit->setText(ToQString(text));
    return;
  }
  label_texts_[control] = std::string(text);
  ApplyCaption(control);
}

int FormWindow::TextLength(ControlIndex control) const {
  if (const auto* edit = qobject_cast<const QLineEdit*>(controls_[control])) {
    return static_cast<int>(edit->text().size());
  }
  return static_cast<int>(ToQString(label_texts_[control]).size());
}

void FormWindow::Select(ControlIndex control, int start, int length) {
  if (auto* edit = qobject_cast<QLineEdit*>(controls_[control])) {
    edit->setSelection(start, length);
  }
}

void FormWindow::Close() { close(); }

}  // namespace platform::qt
