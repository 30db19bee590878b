// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The boxes a user may see, written out here independently of the program's own texts. The
// ownership line and the contact address are build settings, so they come from the build.
#include "about_settings.h"
#include "driver.h"

namespace scenario {

inline Message NotNumericWarning() {
  return {"反渐开线函数", "请输入一个有效数值!", platform::MessageKind::Warning};
}

inline Message RangeWarning() {
  return {"反渐开线函数", "超出反渐开线函数计算范围!\r\n该函数值应介于0.00000001与572956.22之间!",
          platform::MessageKind::Warning};
}

inline Message AboutBox() {
  std::string text = "反渐开线函数    属于Orvenda自定义函数系列程序\r\n\r\n";
  text += about::kOwnershipLine;
  text += "\r\n\r\n所有者声明：\r\n";
  text += "  反渐开线函数 所提供的数据仅供各位参考。\r\n";
  text += "  欢迎大家在使用过程中多提意见，有不当之处请及时提出。\r\n";
  text += "  E-mail:";
  text += about::kContactAddress;
  text += "\r\n  同时特别感谢曾经给“Orvenda自定义函数系列程序”提出中肯改进意见的各位同仁。";
  return {"关于 反渐开线函数", text, platform::MessageKind::Information};
}

inline constexpr std::string_view kDefaultInput = "0.02734";
inline constexpr std::string_view kDefaultResult = "24.2824753288526";

}  // namespace scenario
