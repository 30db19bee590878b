// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as it opens, at the display's dots per inch: frame, size, centring, and every
// control's place, text, font and settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "layout_table.h"
#include "test_names.h"
#include "text_compare.h"

namespace scenario {
namespace {

constexpr int kTwipsPerInch = 1440;

// Twips to pixels, to the nearest pixel (halves up).
int Pixels(int twips, int dpi) { return (twips * dpi + kTwipsPerInch / 2) / kTwipsPerInch; }

// Fonts are made to whole pixels: the size shown is within half a pixel of the one asked for.
void ExpectPoints(double shown, double wanted, int dpi) {
  EXPECT_LE(std::fabs(shown - wanted), 36.0 / dpi) << shown << " pt where " << wanted << " pt";
}

TEST(Layout, Window) {
  const auto driver = OpenWindow();
  const WindowLook w = driver->Window();
  SCOPED_TRACE(std::to_string(w.dpi) + " dots per inch");
  // A run at another dpi names it, lest a screen that ignored it pass at 96.
  if (const char* dpi = std::getenv("INVCALC_LAYOUT_DPI"); dpi != nullptr) {
    EXPECT_EQ(w.dpi, std::atoi(dpi));
  }
  EXPECT_EQ(w.caption, kCaption);
  EXPECT_EQ(w.client_width, Pixels(kClientWidth, w.dpi));
  EXPECT_EQ(w.client_height, Pixels(kClientHeight, w.dpi));
  EXPECT_TRUE(w.fixed_size);
  EXPECT_TRUE(w.minimize_box);
  EXPECT_FALSE(w.maximize_box);
  EXPECT_TRUE(w.close_box);
  EXPECT_LE(std::abs(w.centre_dx), 2) << "twice the horizontal offset from the centre";
  EXPECT_LE(std::abs(w.centre_dy), 2) << "twice the vertical offset from the centre";
  EXPECT_EQ(w.font_face, "宋体");
  ExpectPoints(w.font_points, 10.5, w.dpi);
}

class LayoutControl : public testing::TestWithParam<ExpectedControl> {};

TEST_P(LayoutControl, PlacedFromTwipsWithItsTextFontAndSettings) {
  const ExpectedControl& e = GetParam();
  const auto driver = OpenWindow();
  const int dpi = driver->Window().dpi;
  SCOPED_TRACE(std::to_string(dpi) + " dots per inch");
  const ControlLook look = driver->Look(e.control);
  EXPECT_EQ(look.left, Pixels(e.left, dpi));
  EXPECT_EQ(look.top, Pixels(e.top, dpi));
  if (e.fits_text) {
    EXPECT_TRUE(look.fits_text) << "sized " << look.width << "x" << look.height;
  } else {
    EXPECT_EQ(look.width, Pixels(e.width, dpi));
    EXPECT_EQ(look.height, Pixels(e.height, dpi));
  }
  EXPECT_TRUE(SameLines(look.text, e.text)) << Quoted(look.text);
  EXPECT_TRUE(look.visible);
  EXPECT_TRUE(look.enabled);
  EXPECT_EQ(look.tab_stop, e.tab_stop);
  if (e.alignment) {
    EXPECT_EQ(look.alignment, *e.alignment);
  }
  EXPECT_EQ(look.read_only, e.read_only);
  EXPECT_EQ(look.default_button, e.default_button);
  EXPECT_EQ(look.font_face, e.font_face);
  ExpectPoints(look.font_points, e.font_points, dpi);
  EXPECT_EQ(look.blue_text, e.blue_text);
  EXPECT_EQ(look.tool_tip, e.tool_tip);
  if (!e.accessible_name.empty()) {
    EXPECT_EQ(look.accessible_name, e.accessible_name);
  }
}

INSTANTIATE_TEST_SUITE_P(Window, LayoutControl, testing::ValuesIn(kExpectedControls),
                         [](const testing::TestParamInfo<ExpectedControl>& info) {
                           return NameOf(info.param.control);
                         });

}  // namespace
}  // namespace scenario
