/*
 * Checks a Bitmap's natural and display sizes, and how it draws when scaled. The drawing test
 * stretches a two-pixel picture across the stage and reads the columns where the colours meet.
 */
#include "engine/display/Bitmap.h"

#include "support/TestStage.h"

#include <gtest/gtest.h>

namespace {
// Two pixels side by side: red, then blue.
QImage redBlue() {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::blue);
    return image;
}
} // namespace

TEST(Bitmap, NaturalSizeUntilADisplaySizeIsSet) {
    Bitmap bitmap(redBlue());
    EXPECT_EQ(bitmap.naturalWidth(), 2);
    EXPECT_EQ(bitmap.displayWidth(), 2);
    bitmap.setDisplaySize(20, 10);
    // The bounds follow the display size, while the natural size stays that of the picture.
    EXPECT_EQ(bitmap.boundingRect(), QRectF(0, 0, 20, 10));
    EXPECT_EQ(bitmap.naturalHeight(), 1);
    bitmap.clearDisplaySize();
    EXPECT_EQ(bitmap.displayHeight(), 1);
    EXPECT_TRUE(Bitmap().isEmpty());
    EXPECT_EQ(Bitmap().boundingRect(), QRectF());
}

TEST(Bitmap, SmoothingBlendsScaledPixelsAndCanBeTurnedOff) {
    TestStage env(40, 20);
    auto* bitmap = new Bitmap(redBlue());
    bitmap->setDisplaySize(40, 20);
    env.stage.root()->addChild(bitmap);
    EXPECT_TRUE(bitmap->smoothing());
    // Each source pixel is stretched over 20 columns, so red ends at column 19 and blue starts at
    // 20. Smoothing mixes them there; without it the edge is sharp.
    const QColor blended = env.stage.render().pixelColor(19, 10);
    EXPECT_GT(blended.blue(), 0);
    EXPECT_GT(blended.red(), 0);
    bitmap->setSmoothing(false);
    const QImage sharp = env.stage.render();
    EXPECT_EQ(sharp.pixelColor(19, 10), QColor(Qt::red));
    EXPECT_EQ(sharp.pixelColor(20, 10), QColor(Qt::blue));
}
