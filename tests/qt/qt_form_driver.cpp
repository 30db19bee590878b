// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_form_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "form_inv.h"
#include "platform/qt/translations.h"

namespace {

// Drives the calculator window with synthetic events: widgets are found by object name, keys and
// clicks go to them through Qt Test, and the input methods call Settle so that queued handlers
// have run before they return. Meanwhile a repeating timer watches for modal message boxes and
// closes them from inside their own event loops, since the call that opened a box does not return
// until then. What it saw gathers in messages_ until TakeMessages empties it. RunInChild does the
// same in a forked process, where the exit status carries the result back to the parent.
constexpr int kCloserIntervalMs = 5;
constexpr int kSettleRounds = 5;
// The two child codes must differ from each other and from 0, which stands for the program ending
// by itself.
constexpr int kChildExitIfStillRunning = 42;
constexpr int kChildExitOnMessage = 43;
// Shorter than the parent's 30 seconds, so a child that hangs is normally ended by its own alarm
// before the parent has to kill it.
constexpr unsigned kChildAlarmSeconds = 20;
constexpr auto kChildTimeout = std::chrono::seconds(30);

}  // namespace

// A box titled T with text X, the warning icon (2) and a lone OK button reads "[T|X|icon 2|OK
// only]"; an empty list gives an empty string.
QString Describe(const QList<SeenMessage>& messages) {
  QStringList parts;
  for (const SeenMessage& m : messages) {
    parts << QStringLiteral("[%1|%2|icon %3|%4]")
                 .arg(m.title, m.text)
                 .arg(static_cast<int>(m.icon))
                 .arg(m.ok_only ? QStringLiteral("OK only") : QStringLiteral("buttons!"));
  }
  return parts.join(QLatin1Char(' '));
}

QtFormDriver::QtFormDriver() {
  // As the program does at start.
  platform::qt::InstallChineseTranslations();
  closer_.setInterval(kCloserIntervalMs);
  connect(&closer_, &QTimer::timeout, this, &QtFormDriver::CloseModalBox);
  // Started before the form opens, so a box shown while it is being created is closed as well.
  closer_.start();
  form_ = platform::Open(FormInv::Layout(), FormInv::Create);
  QWidget* window = Window();
  if (!QTest::qWaitForWindowActive(window)) {
    qWarning("window did not become active");
  }
  Settle();
}

QtFormDriver::~QtFormDriver() {
  // Stopped first, so no tick looks for boxes while the window is being torn down.
  closer_.stop();
  form_.reset();
}

QWidget* QtFormDriver::Window() const {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("FormInv")) {
      return w;
    }
  }
  return nullptr;
}

QLineEdit* QtFormDriver::Edit(const char* name) const {
  return Window()->findChild<QLineEdit*>(QLatin1String(name));
}
QPushButton* QtFormDriver::Button(const char* name) const {
  return Window()->findChild<QPushButton*>(QLatin1String(name));
}
QLabel* QtFormDriver::Label(const char* name) const {
  return Window()->findChild<QLabel*>(QLatin1String(name));
}

QStringList QtFormDriver::ContextMenuEntries(const char* edit) const {
  // The caller owns the menu Qt creates here.
  const std::unique_ptr<QMenu> menu(Edit(edit)->createStandardContextMenu());
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) {
      // Qt puts the shortcut after a tab: "&Copy\tCtrl+C" is kept as "&Copy".
      entries << action->text().section(QLatin1Char('\t'), 0, 0);
    }
  }
  return entries;
}

void QtFormDriver::TypeInto(const char* edit, const QString& text) {
  QLineEdit* target = Edit(edit);
  target->setFocus(Qt::MouseFocusReason);
  // Focus handlers run before the selection is made, so they cannot alter it afterwards.
  Settle();
  target->selectAll();
  QTest::keyClick(target, Qt::Key_Delete);
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(target, c.toLatin1());
    } else {
      // Characters beyond ASCII arrive as an input method commits them.
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(target, &commit);
    }
  }
  Settle();
}

void QtFormDriver::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  // With no focused widget the key goes to the window itself.
  QTest::keyClick(target != nullptr ? target : Window(), key, modifiers);
  Settle();
}

void QtFormDriver::Click(const char* name) {
  QTest::mouseClick(Window()->findChild<QWidget*>(QLatin1String(name)), Qt::LeftButton);
  Settle();
}

void QtFormDriver::QuickClick(const char* name) {
  auto* target = Window()->findChild<QWidget*>(QLatin1String(name));
  QTest::mousePress(target, Qt::LeftButton);
  // The release comes as window input does: from the dispatcher's next pass, which the queued
  // focus delivery the press has scheduled begins before it.
  QTimer release;
  release.setSingleShot(true);
  release.setInterval(0);
  connect(&release, &QTimer::timeout, target,
          [target] { QTest::mouseRelease(target, Qt::LeftButton); });
  // The timer is local and would take a pending release with it, so the Settle below has to fire
  // it before this method returns.
  release.start();
  Settle();
}

void QtFormDriver::Settle() {
  // Handling one event may queue another, hence several rounds; the fixed number keeps the loop
  // finite.
  for (int i = 0; i < kSettleRounds; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
  }
}

QList<SeenMessage> QtFormDriver::TakeMessages() {
  QList<SeenMessage> taken;
  // Leaves messages_ empty for the next call; button_texts_ is untouched and keeps growing.
  taken.swap(messages_);
  return taken;
}

void QtFormDriver::CloseModalBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) {
    return;
  }
  if (fail_on_message_) {
    // Leaves from within the box's event loop, with no destructors or exit handlers run.
    _exit(kChildExitOnMessage);
  }
  const auto buttons = box->buttons();
  for (const QAbstractButton* button : buttons) {
    button_texts_.append(button->text());
  }
  // Recorded before the key press, which closes the box and lets the code waiting on it go on.
  messages_.append(
      {box->windowTitle(), box->text(), box->icon(),
       buttons.size() == 1 && box->standardButton(buttons.front()) == QMessageBox::Ok});
  QTest::keyClick(box, Qt::Key_Return);
}

scenario::Ending RunInChild(const std::function<void(QtFormDriver&)>& action) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(kChildAlarmSeconds);
    QtFormDriver driver;
    // Set once the window is open: a box during opening is recorded, a later one ends the child.
    driver.FailOnMessage();
    action(driver);
    // Gives a quit or a box still queued by the action its chance before the child reports that it
    // kept running.
    driver.Settle();
    // The child must not return from here, or it would carry on with the parent's test run.
    _exit(kChildExitIfStillRunning);
  }
  const auto deadline = std::chrono::steady_clock::now() + kChildTimeout;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Collects the killed child, so that it does not linger as a zombie.
      waitpid(child, &status, 0);
      return scenario::Ending::Failed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Ended by a signal, such as the child's alarm.
  if (!WIFEXITED(status)) {
    return scenario::Ending::Failed;
  }
  switch (WEXITSTATUS(status)) {
    case 0:
      return scenario::Ending::Ended;
    case kChildExitOnMessage:
      return scenario::Ending::ShowedMessage;
    case kChildExitIfStillRunning:
      return scenario::Ending::KeptRunning;
    default:
      return scenario::Ending::Failed;
  }
}
