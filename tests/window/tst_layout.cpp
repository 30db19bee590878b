// What the window looks like when it opens: caption, size, every control's place, text, font
// and settings, the tab order, and where the focus starts.
#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "form_driver.h"

// Compares a newly opened window with the expected design: caption, size, placing, the text and
// place of each control, fonts, settings and tab order. Measurements are given in twips and turned
// into pixels by Px at the screen's resolution, so the same table serves any scaling. The controls
// test runs once for each row of controls_data, finding the control by its object name. No test
// here solves anything, so Text2 is expected to be empty throughout.
class LayoutTest : public QObject {
  Q_OBJECT

 private:
  static int Px(int twips) {
    // A twip is 1/1440 inch. At 96 dots per inch the window's 4695 by 2505 twips become 313 by 167
    // pixels; other resolutions may need the rounding.
    return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0);
  }

 private slots:
  void window() {
    FormDriver driver;
    QWidget* w = driver.Window();
    QCOMPARE(w->windowTitle(), QStringLiteral("Orvenda\\反渐开线函数"));
    QCOMPARE(w->size(), QSize(Px(4695), Px(2505)));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    const QPoint screen_centre = w->screen()->availableGeometry().center();
    const QPoint centre = w->frameGeometry().center();
    // Halving odd widths and heights can shift a centre by a pixel, so a total of two pixels
    // across and down is allowed.
    QVERIFY2((centre - screen_centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window centre %1,%2").arg(centre.x()).arg(centre.y())));
    QCOMPARE(w->font().family(), QStringLiteral("宋体"));
    QCOMPARE(w->font().pointSizeF(), 10.5);
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    // True for the labels, whose size follows their text and font. Their width and height in the
    // table are not compared, only their position.
    QTest::addColumn<bool>("sized_to_text");

    QTest::newRow("Label1") << "Label1" << QStringLiteral("反渐开线函数\n Tanα-α= u ")
                            << QRect(1425, 240, 1815, 285) << true;
    QTest::newRow("Label2") << "Label2" << QStringLiteral("已知渐开线函数值 u :")
                            << QRect(300, 1080, 2100, 210) << true;
    QTest::newRow("Text1") << "Text1" << QStringLiteral("0.02734") << QRect(2520, 1020, 1935, 315)
                           << false;
    QTest::newRow("Label3") << "Label3" << QStringLiteral("计算角度α:")
                            << QRect(300, 1500, 1155, 210) << true;
    QTest::newRow("Text2") << "Text2" << QString() << QRect(1560, 1440, 2895, 315) << false;
    // The ampersand marks the access key and is part of what text() returns, so it belongs in the
    // expected text.
    QTest::newRow("Command1") << "Command1" << QStringLiteral("计 算(&C)")
                              << QRect(480, 1920, 1275, 435) << false;
    QTest::newRow("Command2") << "Command2" << QStringLiteral("退 出(&X)")
                              << QRect(1800, 1920, 1275, 435) << false;
    QTest::newRow("Command3") << "Command3" << QStringLiteral("关于...")
                              << QRect(3120, 1920, 1335, 435) << false;
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(bool, sized_to_text);
    FormDriver driver;
    auto* control = driver.Window()->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    QCOMPARE(control->pos(), QPoint(Px(twips.left()), Px(twips.top())));
    if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), text);
      QVERIFY(sized_to_text);
      // The label's size depends on the font the machine resolves, so it is held against the
      // label's own size hint and not against twips.
      QCOMPARE(label->size(), label->sizeHint());
    } else {
      QCOMPARE(control->size(), QSize(Px(twips.width()), Px(twips.height())));
      if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(edit->text(), text);
      } else {
        // The table names only labels, line edits and push buttons, so what remains here is a
        // button.
        QCOMPARE(qobject_cast<QPushButton*>(control)->text(), text);
      }
    }
    // The Chinese must show: the resolved face has the glyphs.
    QVERIFY2(QFontMetrics(control->font()).inFont(QChar(0x53CD)),
             qPrintable(QFontInfo(control->font()).family()));
  }

  void settings() {
    FormDriver driver;
    QLabel* title = driver.Label("Label1");
    // family() gives the name that was asked for, even where another face stands in; whether the
    // resolved face has the glyphs is checked in controls().
    QCOMPARE(title->font().family(), QStringLiteral("幼圆"));
    QCOMPARE(title->font().pointSizeF(), 14.25);
    QVERIFY(!title->font().bold());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(title->toolTip(), QStringLiteral("Tanα-α=u中，α为弧度值"));
    // alignment() combines horizontal and vertical flags, so the one flag is tested by itself.
    QVERIFY(title->alignment() & Qt::AlignHCenter);
    QVERIFY(driver.Label("Label2")->alignment() & Qt::AlignRight);
    QVERIFY(driver.Label("Label3")->alignment() & Qt::AlignRight);
    QCOMPARE(driver.Label("Label2")->font().family(), QStringLiteral("宋体"));

    QVERIFY(!driver.Edit("Text1")->isReadOnly());
    QVERIFY(driver.Edit("Text2")->isReadOnly());
    QVERIFY(driver.Button("Command1")->isDefault());
    QVERIFY(!driver.Button("Command2")->isDefault());

    // A screen reader names each box after its label.
    QCOMPARE(driver.Edit("Text1")->accessibleName(), QStringLiteral("已知渐开线函数值 u :"));
    QCOMPARE(driver.Edit("Text2")->accessibleName(), QStringLiteral("计算角度α:"));
  }

  void startsInInputWithTextSelected() {
    FormDriver driver;
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
    QCOMPARE(driver.Edit("Text1")->selectedText(), QStringLiteral("0.02734"));
    QCOMPARE(driver.Edit("Text2")->text(), QString());
    QVERIFY(driver.TakeMessages().isEmpty());
  }

  void tabOrder() {
    FormDriver driver;
    // The focus starts in Text1, so the list begins with the control after it and ends with the
    // wrap back to it.
    const QStringList forward = {"Text2", "Command1", "Command2", "Command3", "Text1"};
    for (const QString& expected : forward) {
      driver.Key(Qt::Key_Tab);
      QCOMPARE(driver.FocusName(), expected);
    }
    // Coming round by Tab selects the input again, as at the start.
    QCOMPARE(driver.Edit("Text1")->selectedText(), QStringLiteral("0.02734"));
    driver.Key(Qt::Key_Backtab);
    QCOMPARE(driver.FocusName(), QStringLiteral("Command3"));
    // The focus left Text1 twice, once forward and once backward, and the default input must pass
    // the check both times without a box.
    QVERIFY(driver.TakeMessages().isEmpty());
  }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
