// Clicks whose press and release arrive together: the check of the input as the focus leaves
// the box has returned before the button's click runs, and a failed check drops the click.
#include <QLineEdit>
#include <QTest>

#include "expected_messages.h"
#include "form_driver.h"

Q_DECLARE_METATYPE(QList<SeenMessage>)
Q_DECLARE_METATYPE(ChildOutcome)

namespace {

const QString kDefaultResult = QStringLiteral("24.2824753288526");

// The state a user leaves the window in before clicking: a result shown, then a new input typed.
void SolveThenType(FormDriver& driver, const QString& input) {
  driver.Key(Qt::Key_Return);
  driver.TakeMessages();
  driver.TypeInto("Text1", input);
}

}  // namespace

class QuickClickTest : public QObject {
  Q_OBJECT

 private slots:
  void click_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<SeenMessage>>("messages");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("focus");

    const QList<SeenMessage> not_numeric = {NotNumericWarning()};
    QTest::newRow("About with letters") << "abc"
                                        << "Command3" << not_numeric << ""
                                        << "Text1";
    QTest::newRow("Calculate with letters") << "abc"
                                            << "Command1" << not_numeric << ""
                                            << "Text1";
    QTest::newRow("Calculate with two points") << "1.2.3"
                                               << "Command1" << not_numeric << ""
                                               << "Text1";
    QTest::newRow("Calculate with a number")
        << "0.02734"
        << "Command1" << QList<SeenMessage>() << kDefaultResult << "Command1";
    QTest::newRow("About with a number") << "0.02734"
                                         << "Command3" << QList<SeenMessage>{AboutBox()} << ""
                                         << "Text1";
    QTest::newRow("Calculate out of range")
        << "0"
        << "Command1" << QList<SeenMessage>{RangeWarning()} << ""
        << "Text1";
  }

  void click() {
    QFETCH(QString, input);
    QFETCH(QString, button);
    QFETCH(QList<SeenMessage>, messages);
    QFETCH(QString, result);
    QFETCH(QString, focus);
    FormDriver driver;
    SolveThenType(driver, input);
    driver.QuickClick(qPrintable(button));
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == messages, qPrintable(Describe(seen)));
    QCOMPARE(driver.Edit("Text2")->text(), result);
    QCOMPARE(driver.FocusName(), focus);
    if (focus == QLatin1String("Text1")) {
      QCOMPARE(driver.Edit("Text1")->selectedText(), input);
    }
  }

  // About right after a range warning: the check finds the number and clears the flag.
  void aboutAfterRangeWarning() {
    FormDriver driver;
    driver.TypeInto("Text1", QStringLiteral("0"));
    driver.Key(Qt::Key_Return);
    QCOMPARE(driver.TakeMessages(), QList<SeenMessage>{RangeWarning()});
    driver.QuickClick("Command3");
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == QList<SeenMessage>{AboutBox()}, qPrintable(Describe(seen)));
  }

  void exit_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<ChildOutcome>("outcome");
    QTest::newRow("letters warn and stay") << "abc" << ChildOutcome::ShowedMessage;
    QTest::newRow("a number ends") << "0.02734" << ChildOutcome::Ended;
    QTest::newRow("out of range ends") << "0" << ChildOutcome::Ended;
  }

  void exit() {
    QFETCH(QString, input);
    QFETCH(ChildOutcome, outcome);
    QCOMPARE(RunInChild([&input](FormDriver& d) {
               SolveThenType(d, input);
               d.QuickClick("Command2");
             }),
             outcome);
  }
};

QTEST_MAIN(QuickClickTest)
#include "tst_quick_click.moc"
