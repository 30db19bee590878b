// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

#include "driver.h"
#include "platform/platform.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A message box as the user saw it.
struct SeenMessage {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool ok_only = false;

  friend bool operator==(const SeenMessage&, const SeenMessage&) = default;
};

QString Describe(const QList<SeenMessage>& messages);

// Opens the calculator window as the program does and drives it with keys and clicks. Every
// modal box that appears is recorded and closed by pressing Enter on it, so a test never hangs
// on one; tests then assert exactly which boxes appeared.
class QtFormDriver : public QObject {
 public:
  QtFormDriver();
  ~QtFormDriver() override;

  QWidget* Window() const;
  QLineEdit* Edit(const char* name) const;
  QPushButton* Button(const char* name) const;
  QLabel* Label(const char* name) const;

  // Replaces the input text as a user would: select all, then type.
  void TypeInto(const char* edit, const QString& text);
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Click(const char* name);
  // A click whose press and release arrive together (a tap, a quick click, a remote desktop):
  // the release is already waiting when the focus change the press made is handled.
  void QuickClick(const char* name);
  // Lets queued focus changes and their handlers run.
  void Settle();

  QList<SeenMessage> TakeMessages();
  // The entries of an edit's standard context menu, as Qt's catalogue names them (separators and
  // shortcut texts left out).
  QStringList ContextMenuEntries(const char* edit) const;
  // The texts of the buttons of every box seen so far, in order.
  QStringList SeenButtonTexts() const { return button_texts_; }
  // In a child process: any message box ends the process with a failure code.
  void FailOnMessage() { fail_on_message_ = true; }

 private:
  void CloseModalBox();

  std::unique_ptr<platform::OpenForm> form_;
  QTimer closer_;
  QList<SeenMessage> messages_;
  QStringList button_texts_;
  bool fail_on_message_ = false;
};

// Runs action in a child process on a fresh window and tells how it ended: the program ended
// with code 0 during the action, a message box appeared (which ends the child at once), or the
// window was still there afterwards.
scenario::Ending RunInChild(const std::function<void(QtFormDriver&)>& action);
