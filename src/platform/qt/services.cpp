// The free services of platform.h on Qt.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "form_window.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Owns the form window on the heap, so references to the window stay valid while its holder is
// handed to the caller. Destroying the holder destroys the window with it.
class QtOpenForm final : public OpenForm {
 public:
  explicit QtOpenForm(const FormSpec& spec) : window_(std::make_unique<qt::FormWindow>(spec)) {}
  FormEvents& Events() override { return window_->Events(); }
  qt::FormWindow& Window() { return *window_; }

 private:
  std::unique_ptr<qt::FormWindow> window_;
};

}  // namespace

// The window is built before its handlers because the factory takes it as an argument, and the
// handlers are attached before Start is called.
std::unique_ptr<OpenForm> Open(const FormSpec& spec, const FormFactory& make_events) {
  auto open = std::make_unique<QtOpenForm>(spec);
  open->Window().AttachEvents(make_events(open->Window()));
  open->Window().Start();
  return open;
}

void ShowMessage(std::string_view text, MessageKind kind, std::string_view title) {
  qt::FormWindow* window = qt::FormWindow::Current();
  // An empty title becomes the current form's application title; with no current form it stays
  // empty.
  if (title.empty() && window != nullptr) {
    title = window->Spec().application_title;
  }
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const auto icon = kind == MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Information;
  QMessageBox box(icon, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                  shown, QMessageBox::Ok, window);
  box.setTextFormat(Qt::PlainText);
  // Qt wraps a message at half the screen; keep each written line whole where it fits.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
      widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    // On a screen with 1920 pixels available the limit is 1440: a widest line of 900 sets the
    // width to 900, one of 1600 sets it to 1440 and wraps. Without a screen the widest line is
    // itself the limit.
    const int limit = screen != nullptr ? screen->availableGeometry().width() * 3 / 4 : widest;
    label->setMinimumWidth(std::min(widest, limit));
  }
  // This runs a nested event loop in which other handlers may change the current form, so Current
  // is asked again before the window is used.
  box.exec();
  // Nothing re-activates the form on a bare X server once the box is gone.
  if (window != nullptr && qt::FormWindow::Current() == window) {
    window->Reactivate();
  }
}

void PumpEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Asked only after the pump, since a handler run there may have changed which form is current.
  if (qt::FormWindow* window = qt::FormWindow::Current()) {
    window->DeliverFocusChanges();
  }
}

void EndProgram() {
  // _Exit runs no destructors or atexit handlers and need not flush stdio, so all open output
  // streams are flushed first.
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace platform
