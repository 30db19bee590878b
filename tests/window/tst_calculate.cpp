// Calculating with keyboard and mouse: the results shown, the warnings, and where the focus goes.
#include <QLineEdit>
#include <QTest>

#include "expected_messages.h"
#include "form_driver.h"

// Drives the form by typing, Enter, Tab, access keys and clicks, then checks the result in Text2,
// the boxes shown and where the focus ends. The enter and mouse tests are table-driven: Qt Test
// calls the _data slot of the same name first, then runs the test once for each row. The expected
// boxes travel in those rows as lists, hence the metatype. Each test and each row builds its own
// driver, so no window state passes between them.
Q_DECLARE_METATYPE(QList<SeenMessage>)

namespace {

// The angle in degrees for the default input 0.02734. It is compared as text, so a change in the
// number of digits shown fails as surely as a wrong value.
const QString kDefaultResult = QStringLiteral("24.2824753288526");

}  // namespace

class CalculateTest : public QObject {
  Q_OBJECT

 private slots:
  void enterAtStartSolvesTheDefault() {
    FormDriver driver;
    driver.Key(Qt::Key_Return);
    QCOMPARE(driver.Edit("Text2")->text(), kDefaultResult);
    QCOMPARE(driver.FocusName(), QStringLiteral("Command1"));
    QVERIFY(driver.TakeMessages().isEmpty());
    // Enter again on the focused Calculate button solves again.
    driver.Key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(driver.Edit("Text2")->text(), kDefaultResult);
    QCOMPARE(driver.FocusName(), QStringLiteral("Command1"));
  }

  void enter_data() {
    // Column names and types must match the QFETCH calls in enter(), and every row streams its
    // values in this order.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QList<SeenMessage>>("messages");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("focus");

    const QList<SeenMessage> none;
    const QList<SeenMessage> not_numeric = {NotNumericWarning()};
    const QList<SeenMessage> out_of_range = {RangeWarning()};
    const QString input = QStringLiteral("Text1");
    const QString calculate = QStringLiteral("Command1");

    // From here to "inf" the text is not accepted as a number: the check on leaving Text1 warns,
    // nothing is solved and the result stays empty.
    QTest::newRow("empty") << "" << not_numeric << "" << input;
    QTest::newRow("blanks only") << "   " << not_numeric << "" << input;
    QTest::newRow("letters") << "abc" << not_numeric << "" << input;
    QTest::newRow("two points") << "0.02.734" << not_numeric << "" << input;
    QTest::newRow("grouping") << "1,000" << not_numeric << "" << input;
    QTest::newRow("hexadecimal") << "0x1A" << not_numeric << "" << input;
    QTest::newRow("inf") << "inf" << not_numeric << "" << input;
    // These rows are numeric and pass the check, so the refusal comes from the solver and brings
    // the other warning.
    QTest::newRow("zero") << "0" << out_of_range << "" << input;
    QTest::newRow("negative") << "-0.02734" << out_of_range << "" << input;
    QTest::newRow("1E-12") << "1E-12" << out_of_range << "" << input;
    QTest::newRow("just above range") << "572956.23" << out_of_range << "" << input;
    // 1e400 is beyond the largest double, about 1.8e308, but it is still written as a number: it
    // must count as out of range, not as non-numeric.
    QTest::newRow("overflows a double") << "1e400" << out_of_range << "" << input;
    QTest::newRow("exponent in range") << "1E-2" << none << "17.5767722241857" << calculate;
    // The two ends of the accepted range. At the upper end 572956.22 is solved, while 572956.23
    // above is refused.
    QTest::newRow("lowest") << "0.00000001" << none << "0.178031079374659" << calculate;
    QTest::newRow("highest") << "572956.22" << none << "89.9998999999993" << calculate;
    QTest::newRow("one") << "1" << none << "64.8741619370191" << calculate;
    QTest::newRow("surrounding blanks") << " 0.02734 " << none << kDefaultResult << calculate;
    QTest::newRow("plus sign") << "+0.02734" << none << kDefaultResult << calculate;
    QTest::newRow("full-width") << QStringLiteral("０．０２７３４") << none << kDefaultResult
                                << calculate;
    // Digits, point, e and minus are all full-width: 2.734 times 10 to the power -2 is 0.02734, so
    // the default result must come out.
    QTest::newRow("full-width exponent")
        << QStringLiteral("２．７３４ｅ－２") << none << kDefaultResult << calculate;
  }

  // Type a value, press Enter.
  void enter() {
    QFETCH(QString, input);
    QFETCH(QList<SeenMessage>, messages);
    QFETCH(QString, result);
    QFETCH(QString, focus);
    FormDriver driver;
    driver.TypeInto("Text1", input);
    // Shows that the typing arrived whole, so a lost character fails here and not as a puzzling
    // result.
    QCOMPARE(driver.Edit("Text1")->text(), input);
    driver.Key(Qt::Key_Return);
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == messages, qPrintable(Describe(seen)));
    QCOMPARE(driver.Edit("Text2")->text(), result);
    QCOMPARE(driver.FocusName(), focus);
    // The input stays as typed, blanks and full-width forms included; solving must not rewrite it.
    QCOMPARE(driver.Edit("Text1")->text(), input);
    // Focus back in Text1 marks a refused input. All of it must be selected, so that the next
    // typing replaces it.
    if (focus == QLatin1String("Text1")) {
      QCOMPARE(driver.Edit("Text1")->selectedText(), input);
    }
  }

  void typingEmptiesTheResult() {
    FormDriver driver;
    driver.Key(Qt::Key_Return);
    QCOMPARE(driver.Edit("Text2")->text(), kDefaultResult);
    // Enter left the focus on Command1; two steps back lead through Text2 to Text1.
    driver.Key(Qt::Key_Backtab);
    driver.Key(Qt::Key_Backtab);
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
    // Arriving by Tab selects the whole text. End drops that selection and puts the cursor last,
    // so the 5 is appended to give 0.027345 and does not replace the number.
    QTest::keyClick(driver.Edit("Text1"), Qt::Key_End);
    QTest::keyClick(driver.Edit("Text1"), '5');
    QCOMPARE(driver.Edit("Text1")->text(), QStringLiteral("0.027345"));
    QCOMPARE(driver.Edit("Text2")->text(), QString());
  }

  void mouse_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<SeenMessage>>("messages");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("focus");

    const QList<SeenMessage> not_numeric = {NotNumericWarning()};
    QTest::newRow("Calculate") << "0.02734"
                               << "Command1" << QList<SeenMessage>() << kDefaultResult
                               << "Command1";
    // The check runs as the focus leaves the box; the click it interrupted is dropped.
    QTest::newRow("Calculate with letters") << "abc"
                                            << "Command1" << not_numeric << ""
                                            << "Text1";
    // Text2 has no action of its own, so this row shows that merely moving the focus out of Text1
    // sets off the check.
    QTest::newRow("result box with letters") << "abc"
                                             << "Text2" << not_numeric << ""
                                             << "Text1";
    // Unlike abc, 0 passes the check, so the click does reach Command1; the solver then refuses
    // and the focus is sent back.
    QTest::newRow("Calculate out of range")
        << "0"
        << "Command1" << QList<SeenMessage>{RangeWarning()} << ""
        << "Text1";
  }

  void mouse() {
    QFETCH(QString, input);
    QFETCH(QString, target);
    QFETCH(QList<SeenMessage>, messages);
    QFETCH(QString, result);
    QFETCH(QString, focus);
    FormDriver driver;
    driver.TypeInto("Text1", input);
    driver.Click(qPrintable(target));
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == messages, qPrintable(Describe(seen)));
    QCOMPARE(driver.Edit("Text2")->text(), result);
    QCOMPARE(driver.FocusName(), focus);
    if (focus == QLatin1String("Text1")) {
      QCOMPARE(driver.Edit("Text1")->selectedText(), input);
    }
  }

  void leavingWithTabChecksTheInput() {
    FormDriver driver;
    driver.TypeInto("Text1", QStringLiteral("1.2.3"));
    driver.Key(Qt::Key_Tab);
    auto seen = driver.TakeMessages();
    QVERIFY2(seen == QList<SeenMessage>{NotNumericWarning()}, qPrintable(Describe(seen)));
    // Tab would have led to Text2; the failed check brings the focus back.
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
    QCOMPARE(driver.Edit("Text1")->selectedText(), QStringLiteral("1.2.3"));

    // Once corrected, the focus moves on without a word.
    driver.TypeInto("Text1", QStringLiteral("0.5"));
    driver.Key(Qt::Key_Tab);
    QVERIFY(driver.TakeMessages().isEmpty());
    QCOMPARE(driver.FocusName(), QStringLiteral("Text2"));
  }

  void accessKeyCalculates() {
    FormDriver driver;
    driver.Key(Qt::Key_C, Qt::AltModifier);
    QCOMPARE(driver.Edit("Text2")->text(), kDefaultResult);
    QCOMPARE(driver.FocusName(), QStringLiteral("Command1"));

    // The focus is on Command1 after the first solve, so TypeInto also has to bring it back to
    // Text1. Only then does Alt+C leave the box and run the check.
    driver.TypeInto("Text1", QStringLiteral("abc"));
    driver.Key(Qt::Key_C, Qt::AltModifier);
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == QList<SeenMessage>{NotNumericWarning()}, qPrintable(Describe(seen)));
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
  }

  void correctedAfterRangeFailure() {
    FormDriver driver;
    driver.TypeInto("Text1", QStringLiteral("0"));
    driver.Key(Qt::Key_Return);
    // Taken after each Enter, so that each comparison covers one box and a doubled warning would
    // show.
    QCOMPARE(driver.TakeMessages(), QList<SeenMessage>{RangeWarning()});
    // Enter again with the same value: the check passes, the solver refuses again.
    driver.Key(Qt::Key_Return);
    QCOMPARE(driver.TakeMessages(), QList<SeenMessage>{RangeWarning()});
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
    driver.TypeInto("Text1", QStringLiteral("0.02734"));
    driver.Key(Qt::Key_Return);
    QVERIFY(driver.TakeMessages().isEmpty());
    QCOMPARE(driver.Edit("Text2")->text(), kDefaultResult);
  }

  void resultCanBeSelectedButNotEdited() {
    FormDriver driver;
    driver.Key(Qt::Key_Return);
    driver.Click("Text2");
    QCOMPARE(driver.FocusName(), QStringLiteral("Text2"));
    // Selecting everything first makes the test strict: if the box took edits, the 9 would replace
    // the whole result and Backspace would erase it.
    QTest::keyClick(driver.Edit("Text2"), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(driver.Edit("Text2")->selectedText(), kDefaultResult);
    QTest::keyClick(driver.Edit("Text2"), '9');
    QTest::keyClick(driver.Edit("Text2"), Qt::Key_Backspace);
    QCOMPARE(driver.Edit("Text2")->text(), kDefaultResult);
  }
};

QTEST_MAIN(CalculateTest)
#include "tst_calculate.moc"
