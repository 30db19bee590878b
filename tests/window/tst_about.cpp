// The About box, and when it does not appear.
#include <QLineEdit>
#include <QTest>

#include "about_settings.h"
#include "expected_messages.h"
#include "form_driver.h"

namespace {

SeenMessage AboutBox() {
  const QStringList lines = {
      QStringLiteral("反渐开线函数    属于Orvenda自定义函数系列程序"),
      QString(),
      Shown(about::kOwnershipLine),
      QString(),
      QStringLiteral("所有者声明："),
      QStringLiteral("  反渐开线函数 所提供的数据仅供各位参考。"),
      QStringLiteral("  欢迎大家在使用过程中多提意见，有不当之处请及时提出。"),
      Shown(about::kContactLine),
      QStringLiteral("  同时特别感谢曾经给“Orvenda自定义函数系列程序”提出中肯改进意见的各位同仁。"),
  };
  return {QStringLiteral("关于 反渐开线函数"), lines.join(QLatin1Char('\n')),
          QMessageBox::Information, true};
}

}  // namespace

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
    QCOMPARE(driver.TakeMessages(), QList<SeenMessage>{RangeWarning()});
    driver.Click("Command3");
    const auto seen = driver.TakeMessages();
    QVERIFY2(seen == QList<SeenMessage>{AboutBox()}, qPrintable(Describe(seen)));
    QCOMPARE(driver.FocusName(), QStringLiteral("Text1"));
  }
};

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
