// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt backend sets the window icon from :/icons/<size>.png; each alias must load as a square
// image of its own size with a transparent background.
#include <QFile>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

class QtIconResource : public testing::TestWithParam<int> {};

TEST_P(QtIconResource, LoadsAtItsSize) {
  const int size = GetParam();
  const QString path = QStringLiteral(":/icons/%1.png").arg(size);
  ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
  const QImage image(path);
  ASSERT_FALSE(image.isNull()) << path.toStdString();
  EXPECT_EQ(image.width(), size);
  EXPECT_EQ(image.height(), size);
  EXPECT_TRUE(image.hasAlphaChannel());
  EXPECT_LT(qAlpha(image.pixel(0, 0)), 128) << "corner of the rounded tile";
  EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "middle of the picture";
}

INSTANTIATE_TEST_SUITE_P(Sizes, QtIconResource, testing::Values(16, 32, 48));

}  // namespace
