// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "line_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace platform::qt {

QString LineEdit::FirstLine(const QString& text) {
  const auto* const end = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
  });
  return text.left(end - text.cbegin());
}

void LineEdit::PasteFrom(QClipboard::Mode mode) {
  const QString text = QGuiApplication::clipboard()->text(mode);
  // As Qt's own paste: an empty clipboard still replaces a selection.
  if (!text.isEmpty() || hasSelectedText()) {
    insert(FirstLine(text));
  }
}

// Ctrl+V, Shift+Insert and the platform's other paste keys.
void LineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    PasteFrom(QClipboard::Clipboard);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// The middle button pastes the selection where X11 has one.
void LineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    PasteFrom(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (menu == nullptr) {
    return;
  }
  // The menu's Paste is the action Qt connected to its own paste slot (by name in Qt 6.4, by
  // member pointer in later versions); it pastes through PasteFrom instead.
  for (QAction* action : menu->actions()) {
    const bool by_pointer = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
    const bool by_name = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
    if (by_pointer || by_name) {
      connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// A dropped text goes in as Qt drops it, only cut at its first line break.
void LineEdit::dropEvent(QDropEvent* event) {
  const QString text = event->mimeData()->text();
  const QString kept = FirstLine(text);
  if (kept == text) {
    QLineEdit::dropEvent(event);
    return;
  }
  QMimeData cut;
  cut.setText(kept);
  QDropEvent copy(event->position(), event->possibleActions(), &cut, event->buttons(),
                  event->modifiers(), event->type());
  copy.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&copy);
  event->setDropAction(copy.dropAction());
  event->setAccepted(copy.isAccepted());
}

}  // namespace platform::qt
