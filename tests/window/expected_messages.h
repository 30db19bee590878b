#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "about_settings.h"

#include "form_driver.h"

// The boxes a user may see, written out independently of the program's own constants.
inline SeenMessage NotNumericWarning() {
  return {QStringLiteral("反渐开线函数"), QStringLiteral("请输入一个有效数值!"),
          QMessageBox::Warning, true};
}

inline SeenMessage RangeWarning() {
  return {QStringLiteral("反渐开线函数"),
          QStringLiteral("超出反渐开线函数计算范围!\n该函数值应介于0.00000001与572956.22之间!"),
          QMessageBox::Warning, true};
}

inline SeenMessage AboutBox() {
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
