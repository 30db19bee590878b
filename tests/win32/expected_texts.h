#pragma once

#include "message_box_closer.h"

// The boxes a user may see, written out independently of the program's own constants.
inline SeenMessage NotNumericWarning() {
  return {L"反渐开线函数", L"请输入一个有效数值!", SeenMessage::Icon::Warning, true};
}

inline SeenMessage RangeWarning() {
  return {L"反渐开线函数", L"超出反渐开线函数计算范围!\r\n该函数值应介于0.00000001与572956.22之间!",
          SeenMessage::Icon::Warning, true};
}

inline constexpr wchar_t kAboutTitle[] = L"关于 反渐开线函数";
inline constexpr wchar_t kAboutFirstLine[] = L"反渐开线函数    属于Orvenda自定义函数系列程序";
inline constexpr wchar_t kDefaultResult[] = L"24.2824753288526";
