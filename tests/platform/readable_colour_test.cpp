// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour a coloured label is drawn in on a given background, which both backends ask.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/readable_colour.h"

namespace {

using platform::Colour;
using platform::ContrastRatio;
using platform::ReadableColour;
using platform::Scheme;

constexpr Colour kBlue{0, 0, 255};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};

bool operator==(Colour a, Colour b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(ReadableColour, ContrastAsPublishedExamplesGiveIt) {
  EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kWhite, kWhite), 1.0, 1e-12);
  EXPECT_NEAR(ContrastRatio(kBlue, kWhite), 8.59, 0.005);
  EXPECT_NEAR(ContrastRatio(Colour{118, 118, 118}, kWhite), 4.54, 0.005);
}

// Ratios worked out apart from the code, with 50-digit decimals from the guidelines' formula
// (linear below 0.04045, else ((c + 0.055) / 1.055)^2.4), to a tolerance of a few units in the
// last place: the offset moved to 0.0551 moves #767676 on white by 0.0008, inside the published
// two decimals (4.54), and even 0.0550001 shows here.
struct KnownRatio {
  const char* name;
  Colour first;
  Colour second;
  double ratio;
};

void PrintTo(const KnownRatio& row, std::ostream* out) { *out << row.name; }

class ContrastRatioOf : public testing::TestWithParam<KnownRatio> {};

TEST_P(ContrastRatioOf, KnownPairToTheLastDigits) {
  const KnownRatio& row = GetParam();
  EXPECT_NEAR(ContrastRatio(row.first, row.second), row.ratio, 1e-12);
  EXPECT_NEAR(ContrastRatio(row.second, row.first), row.ratio, 1e-12) << "either order";
}

INSTANTIATE_TEST_SUITE_P(
    ReadableColour, ContrastRatioOf,
    testing::Values(
        KnownRatio{"BlackOnWhite", kBlack, kWhite, 21.0},
        KnownRatio{"BlueOnWhite", kBlue, kWhite, 8.592471358428805},
        KnownRatio{"BlueOnALightGreyWindow", kBlue, {239, 239, 239}, 7.472644954616220},
        KnownRatio{"Grey777777OnWhite", {119, 119, 119}, kWhite, 4.478089453577216},
        KnownRatio{"Grey767676OnWhite", {118, 118, 118}, kWhite, 4.542224959605254},
        KnownRatio{"Grey808080OnWhite", {128, 128, 128}, kWhite, 3.949439648049117},
        KnownRatio{"LighterBlueOnADarkGrey", {146, 146, 255}, {53, 53, 53}, 4.543009763469380},
        KnownRatio{"RedOnGreen", {255, 0, 0}, {0, 128, 0}, 1.284839971661460},
        // 10/255 is on the linear segment, 11/255 on the power law.
        KnownRatio{"EitherSideOfTheLinearLimit", {10, 10, 10}, {11, 11, 11}, 1.005869036386094},
        KnownRatio{"NearBlackOnALightCream", {1, 2, 3}, {250, 240, 230}, 18.463043047533358}),
    [](const testing::TestParamInfo<KnownRatio>& info) { return std::string(info.param.name); });

enum class Expect { Unchanged, Lighter, Darker };

TEST(ReadableColour, KeepsTheBlueWhereReadableAndChangesOnlyItsLightness) {
  const struct {
    const char* what;
    Colour background;
    Expect expect;
  } cases[] = {
      {"white", kWhite, Expect::Unchanged},
      {"a light grey window", {239, 239, 239}, Expect::Unchanged},
      {"a darker grey where the blue still reaches 3:1", {155, 155, 155}, Expect::Unchanged},
      {"a dark window", {34, 32, 32}, Expect::Lighter},
      {"black", kBlack, Expect::Lighter},
      {"a mid grey no lighter blue reaches 4.5:1 on", {128, 128, 128}, Expect::Darker},
  };
  for (const auto& c : cases) {
    const Colour shown = ReadableColour(kBlue, Scheme{.background = c.background});
    if (c.expect == Expect::Unchanged) {
      EXPECT_TRUE(shown == kBlue) << c.what;
      EXPECT_GE(ContrastRatio(kBlue, c.background), 3.0) << c.what;
      continue;
    }
    EXPECT_GE(ContrastRatio(shown, c.background), 4.5) << c.what;
    if (c.expect == Expect::Lighter) {
      // Blue mixed with white: red and green equal, blue full; one step less would not do.
      EXPECT_EQ(shown.red, shown.green) << c.what;
      EXPECT_EQ(shown.blue, 255) << c.what;
      EXPECT_GT(shown.red, 0) << c.what;
      const Colour less{static_cast<std::uint8_t>(shown.red - 1),
                        static_cast<std::uint8_t>(shown.green - 1), 255};
      EXPECT_LT(ContrastRatio(less, c.background), 4.5) << c.what;
    } else {
      EXPECT_EQ(shown.red, 0) << c.what;
      EXPECT_EQ(shown.green, 0) << c.what;
      EXPECT_LT(shown.blue, 255) << c.what;
    }
  }
}

TEST(ReadableColour, HighContrastTakesTheSystemsTextColour) {
  constexpr Colour kYellow{255, 255, 0};
  EXPECT_TRUE(ReadableColour(kBlue, Scheme{.background = kBlack, .forced_text = kYellow}) ==
              kYellow);
  EXPECT_TRUE(ReadableColour(kBlue, Scheme{.background = kWhite, .forced_text = kBlack}) == kBlack);
}

}  // namespace
