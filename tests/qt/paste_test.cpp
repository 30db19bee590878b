// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Pasting into the input box: a value copied with its line break (a spreadsheet cell, a terminal
// line) goes in as the value, by every way of pasting, as a Windows edit box takes it.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "qt_form_driver.h"

namespace {

const QString kDefaultResult = QStringLiteral("24.2824753288526");

enum class Path { CtrlV, ShiftInsert, ContextMenu, Drop };

// Pastes text into the input box, whose text is all selected (or, for a drop, empty).
void PasteInto(QtFormDriver& driver, Path path, const QString& text) {
  QLineEdit* edit = driver.Edit("Text1");
  switch (path) {
    case Path::CtrlV:
    case Path::ShiftInsert:
      QGuiApplication::clipboard()->setText(text);
      edit->selectAll();
      if (path == Path::CtrlV) {
        driver.Key(Qt::Key_V, Qt::ControlModifier);
      } else {
        driver.Key(Qt::Key_Insert, Qt::ShiftModifier);
      }
      break;
    case Path::ContextMenu: {
      QGuiApplication::clipboard()->setText(text);
      edit->selectAll();
      const QPoint at = edit->rect().center();
      QContextMenuEvent open(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
      QApplication::sendEvent(edit, &open);
      auto* menu = edit->findChild<QMenu*>();
      QVERIFY(menu != nullptr);
      // The entry in the language Qt shows it in.
      const QString paste_text = QCoreApplication::translate("QLineEdit", "&Paste");
      QAction* paste = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->text().startsWith(paste_text)) {
          paste = action;
        }
      }
      QVERIFY(paste != nullptr);
      QVERIFY(paste->isEnabled());
      paste->trigger();
      menu->close();
      // A window manager activates the window again once the menu is gone; offscreen, nothing
      // does.
      driver.Window()->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(driver.Window()));
      driver.Settle();
      break;
    }
    case Path::Drop: {
      driver.TypeInto("Text1", QString());
      QMimeData data;
      data.setText(text);
      const QPoint at = edit->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &enter);
      QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &move);
      QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &drop);
      QVERIFY(drop.isAccepted());
      driver.Settle();
      break;
    }
  }
}

}  // namespace

Q_DECLARE_METATYPE(Path)

class PasteTest : public QObject {
  Q_OBJECT

 private slots:
  void paste_data() {
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    const struct {
      const char* name;
      Path path;
    } paths[] = {{"Ctrl+V", Path::CtrlV},
                 {"Shift+Insert", Path::ShiftInsert},
                 {"context menu", Path::ContextMenu},
                 {"drop", Path::Drop}};
    const struct {
      const char* name;
      QString pasted;
      QString kept;
    } texts[] = {
        {"LF", QStringLiteral("0.02734\n"), QStringLiteral("0.02734")},
        {"CR LF", QStringLiteral("0.02734\r\n"), QStringLiteral("0.02734")},
        {"CR", QStringLiteral("0.02734\r"), QStringLiteral("0.02734")},
        {"two lines", QStringLiteral("0.02734\r\n0.5\r\n"), QStringLiteral("0.02734")},
        {"no line break", QStringLiteral("0.02734"), QStringLiteral("0.02734")},
        {"blank after the value", QStringLiteral("0.02734 \n"), QStringLiteral("0.02734 ")},
    };
    for (const auto& path : paths) {
      for (const auto& text : texts) {
        QTest::addRow("%s, %s", path.name, text.name) << path.path << text.pasted << text.kept;
      }
    }
  }

  void paste() {
    QFETCH(Path, path);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QtFormDriver driver;
    driver.TypeInto("Text1", QStringLiteral("2"));
    PasteInto(driver, path, pasted);
    QCOMPARE(driver.Edit("Text1")->text(), kept);
    driver.Click("Command1");
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen.isEmpty(), qPrintable(Describe(seen)));
    QCOMPARE(driver.Edit("Text2")->text(), kDefaultResult);
  }

  // Pasted into the middle of the text, the first line goes in at the cursor and the text after
  // the cursor stays.
  void pasteAtCursor() {
    QtFormDriver driver;
    driver.TypeInto("Text1", QStringLiteral("0.034"));
    QLineEdit* edit = driver.Edit("Text1");
    edit->setCursorPosition(3);
    QGuiApplication::clipboard()->setText(QStringLiteral("27\r\n99"));
    driver.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("0.02734"));
    QCOMPARE(edit->cursorPosition(), 5);
  }

  // A text that begins with its line break pastes nothing, and so clears what was selected.
  void lineBreakFirst() {
    QtFormDriver driver;
    QGuiApplication::clipboard()->setText(QStringLiteral("\n0.5"));
    driver.Edit("Text1")->selectAll();
    driver.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(driver.Edit("Text1")->text(), QString());
  }

  // The result box is read-only: pasting changes nothing.
  void readOnlyResult() {
    QtFormDriver driver;
    driver.Key(Qt::Key_Return);
    QLineEdit* result = driver.Edit("Text2");
    result->setFocus(Qt::MouseFocusReason);
    driver.Settle();
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n"));
    driver.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(result->text(), kDefaultResult);
  }
};

QTEST_MAIN(PasteTest)
#include "paste_test.moc"
