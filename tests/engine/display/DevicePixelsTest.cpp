#include "engine/display/DevicePixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

namespace {
constexpr QRgb BACKGROUND = 0xff000000;
constexpr QRgb PICTURE = 0xffff8000;

// A window's repaint of several rectangles: the region is the engine's system clip, set
// before the painter begins, as the window's backing store sets it.
QImage drawnUnder(const QRegion& repainted, const QRect& painterClip = {}) {
    QImage device(40, 30, QImage::Format_RGB32);
    device.fill(BACKGROUND);
    device.paintEngine()->setSystemClip(repainted);
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(PICTURE);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(2, 2);
    if (!painterClip.isEmpty())
        painter.setClipRect(painterClip);
    const DevicePixels pixels(&painter, QPointF(5, 2.5));
    EXPECT_EQ(pixels.corner(), QPoint(10, 5));
    pixels.draw(picture);
    return device;
}

// Which pixels show the picture, and that none shows anything else.
QRegion pictureIn(const QImage& drawn) {
    QRegion shown;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            EXPECT_TRUE(pixel == PICTURE || pixel == BACKGROUND) << x << "," << y;
            if (pixel == PICTURE)
                shown += QRect(x, y, 1, 1);
        }
    return shown;
}
} // namespace

TEST(DevicePixels, DrawsThePictureInEachRepaintedRectangleAndNowhereElse) {
    const QRect picture(10, 5, 20, 20);
    const QRegion twoBands = QRegion(0, 0, 40, 8) + QRegion(0, 20, 15, 10);
    const QRegion threeSpots = QRegion(12, 6, 3, 3) + QRegion(28, 23, 10, 5) + QRegion(0, 0, 5, 5);
    for (const QRegion& repainted : {twoBands, threeSpots, QRegion(0, 0, 40, 30)})
        EXPECT_EQ(pictureIn(drawnUnder(repainted)), repainted & picture)
            << repainted.rectCount() << " rectangles around " << repainted.boundingRect().width() << "x"
            << repainted.boundingRect().height();
}

// The item's own clip (a parent that clips its children) still holds.
TEST(DevicePixels, KeepsThePaintersOwnClip) {
    const QRegion repainted = QRegion(0, 0, 40, 8) + QRegion(0, 20, 40, 10);
    const QRect clipInItem(0, 0, 10, 15); // (0, 0, 20, 30) on the device
    EXPECT_EQ(pictureIn(drawnUnder(repainted, clipInItem)),
              repainted & QRect(10, 5, 20, 20) & QRect(0, 0, 20, 30));
}
