// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

namespace platform::qt {

// A single-line text box that takes in what a Windows edit box takes in when text is pasted or
// dropped: the text before its first line break. A value copied from a spreadsheet cell or a
// terminal line ends in one, and Qt would keep it in the box, where the value is then refused.
class LineEdit final : public QLineEdit {
 public:
  explicit LineEdit(QWidget* parent) : QLineEdit(parent) {}

  // What a paste of text keeps: everything before the first carriage return or line feed.
  static QString FirstLine(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void PasteFrom(QClipboard::Mode mode);
};

}  // namespace platform::qt
