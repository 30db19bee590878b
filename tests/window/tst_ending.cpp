// Exit, Esc, Alt+X and the close box end the program at once, without a word.
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "form_driver.h"

class EndingTest : public QObject {
  Q_OBJECT

 private slots:
  void escape() {
    QVERIFY(EndsProgram([](FormDriver& d) { d.Key(Qt::Key_Escape); }));
  }

  // Esc presses Exit without moving the focus, so no check runs on the bad input.
  void escapeWithLetters() {
    QVERIFY(EndsProgram([](FormDriver& d) {
      d.TypeInto("Text1", QStringLiteral("abc"));
      d.Key(Qt::Key_Escape);
    }));
  }

  void exitButton() {
    QVERIFY(EndsProgram([](FormDriver& d) { d.Click("Command2"); }));
  }

  void accessKey() {
    QVERIFY(EndsProgram([](FormDriver& d) { d.Key(Qt::Key_X, Qt::AltModifier); }));
  }

  void closeBox() {
    QVERIFY(EndsProgram([](FormDriver& d) { d.Window()->windowHandle()->close(); }));
  }

  void escapeAfterResult() {
    QVERIFY(EndsProgram([](FormDriver& d) {
      d.Key(Qt::Key_Return);
      d.Key(Qt::Key_Escape);
    }));
  }

  // The control case: a window left alone keeps running.
  void nothingPressed() {
    QVERIFY(!EndsProgram([](FormDriver& d) { d.Settle(); }));
  }
};

QTEST_MAIN(EndingTest)
#include "tst_ending.moc"
