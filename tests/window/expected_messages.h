#pragma once

#include <QMessageBox>
#include <QString>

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
