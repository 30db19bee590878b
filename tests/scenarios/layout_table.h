// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window as it opens, written out from the control table independently of the layout code:
// places in twips, texts after Load, fonts and settings.
#include <array>
#include <optional>
#include <string_view>

#include "driver.h"

namespace scenario {

// Holds the expected look of the window as constants: a caption, a client size and one row for
// each control. The member defaults describe the common case, so a row spells out only what
// departs from them; Label1, for instance, is the only one with its own font, blue text and a tool
// tip. Places and sizes are in twips, 1440 to the inch, so at 96 dpi 15 twips make one pixel and a
// button 1275 wide takes 85 pixels. Rows use designated initializers, which must follow the order
// of the members here.
struct ExpectedControl {
  Control control;
  std::string_view text;
  int left, top, width, height;  // twips; a label sized to its text keeps only its top left
  bool fits_text = false;
  std::optional<platform::Alignment> alignment;
  bool tab_stop = false;
  bool read_only = false;
  bool default_button = false;
  std::string_view font_face = "宋体";
  double font_points = 10.5;
  bool blue_text = false;
  std::string_view tool_tip;
  std::string_view accessible_name;  // for boxes: the text of the label that names them
};

// The doubled backslash is an escape: the caption holds a single one.
inline constexpr std::string_view kCaption = "Orvenda\\反渐开线函数";
// At 96 dpi the client area is 313 by 167 pixels (4695 / 15 and 2505 / 15). Text1, Text2 and
// Command3 all end at 4455, for example 2520 + 1935, which leaves 240 twips to the right edge.
inline constexpr int kClientWidth = 4695;  // twips
inline constexpr int kClientHeight = 2505;

// The array takes its length from the rows, so adding one needs no count changed. The accessible
// names of Text1 and Text2 repeat the texts of Label2 and Label3 and have to change with them. The
// heights of the labels match one line of their font at 20 twips to the point (14.25 * 20 = 285,
// 10.5 * 20 = 210), although Label1 has two lines.
inline constexpr std::array kExpectedControls = {
    ExpectedControl{.control = Control::Label1,
                    .text = "反渐开线函数\r\n Tanα-α= u ",
                    .left = 1425,
                    .top = 240,
                    .width = 1815,
                    .height = 285,
                    .fits_text = true,
                    .alignment = platform::Alignment::Centre,
                    .font_face = "幼圆",
                    .font_points = 14.25,
                    .blue_text = true,
                    .tool_tip = "Tanα-α=u中，α为弧度值"},
    ExpectedControl{.control = Control::Label2,
                    .text = "已知渐开线函数值 u :",
                    .left = 300,
                    .top = 1080,
                    .width = 2100,
                    .height = 210,
                    .fits_text = true,
                    .alignment = platform::Alignment::Right},
    ExpectedControl{.control = Control::Text1,
                    .text = "0.02734",
                    .left = 2520,
                    .top = 1020,
                    .width = 1935,
                    .height = 315,
                    .tab_stop = true,
                    .accessible_name = "已知渐开线函数值 u :"},
    ExpectedControl{.control = Control::Label3,
                    .text = "计算角度α:",
                    .left = 300,
                    .top = 1500,
                    .width = 1155,
                    .height = 210,
                    .fits_text = true,
                    .alignment = platform::Alignment::Right},
    ExpectedControl{.control = Control::Text2,
                    .text = "",
                    .left = 1560,
                    .top = 1440,
                    .width = 2895,
                    .height = 315,
                    .tab_stop = true,
                    .read_only = true,
                    .accessible_name = "计算角度α:"},
    ExpectedControl{.control = Control::Command1,
                    .text = "计 算(&C)",
                    .left = 480,
                    .top = 1920,
                    .width = 1275,
                    .height = 435,
                    .tab_stop = true,
                    .default_button = true},
    ExpectedControl{.control = Control::Command2,
                    .text = "退 出(&X)",
                    .left = 1800,
                    .top = 1920,
                    .width = 1275,
                    .height = 435,
                    .tab_stop = true},
    ExpectedControl{.control = Control::Command3,
                    .text = "关于...",
                    .left = 3120,
                    .top = 1920,
                    .width = 1335,
                    .height = 435,
                    .tab_stop = true},
};

}  // namespace scenario
