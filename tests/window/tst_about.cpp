// The About box, and when it does not appear.
#include <QLineEdit>
#include <QTest>

#include "expected_messages.h"
#include "form_driver.h"

// Opens the About box by mouse and by keyboard, and checks that it comes up alone and hands the
// focus back to Text1. Each test builds its own FormDriver, so it starts from a new window holding
// the default 0.02734. The button can be reached only by leaving Text1, so the numeric check there
// decides whether About or a warning appears.
class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void withNumericInput() {
    FormDriver driver;
    driver.Click("Command3");
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == QList<SeenMessage>{AboutBox()}, qPrintable(Describe(seen)));
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
    QCOMPARE(driver.Edit("Text1")->selectedText(), QStringLiteral("0.02734"));
  }

  void fromTheKeyboard() {
    FormDriver driver;
    driver.Key(Qt::Key_Backtab);
    QCOMPARE(driver.FocusName(), QStringLiteral("Command3"));
    driver.Key(Qt::Key_Space);
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == QList<SeenMessage>{AboutBox()}, qPrintable(Describe(seen)));
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
    QCOMPARE(driver.Edit("Text1")->selectedText(), QStringLiteral("0.02734"));
  }

  void withLettersOnlyWarns() {
    FormDriver driver;
    driver.TypeInto("Text1", QStringLiteral("abc"));
    // The click takes the focus out of Text1, whose check refuses abc; the warning must come
    // instead of the About box, not before it.
    driver.Click("Command3");
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == QList<SeenMessage>{NotNumericWarning()}, qPrintable(Describe(seen)));
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
    QCOMPARE(driver.Edit("Text1")->selectedText(), QStringLiteral("abc"));
  }

  void afterRangeFailure() {
    FormDriver driver;
    driver.TypeInto("Text1", QStringLiteral("0"));
    driver.Key(Qt::Key_Return);
    // Taken now, so that the later comparison sees only what the click on Command3 brings.
    QCOMPARE(driver.TakeMessages(), QList<SeenMessage>{RangeWarning()});
    driver.Click("Command3");
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == QList<SeenMessage>{AboutBox()}, qPrintable(Describe(seen)));
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
  }
};

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
