#pragma once

#include <QPoint>
#include <QSize>

class QPainter;
class QTransform;

// Drawing a picture pixel for pixel on the device, whatever scale the window gives the
// stage: while it lives, the painter draws in device pixels, and `corner()` is where the
// item's point given at construction lies there. The painter is restored on destruction.
class DevicePixels {
public:
    DevicePixels(QPainter* painter, QPointF itemCorner);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    QPoint corner() const { return m_corner; }
    // The size in device pixels of a box of `size` drawn through `toDevice` (a scale).
    static QSize sizeOf(QSizeF size, const QTransform& toDevice);

private:
    QPainter* m_painter;
    QPoint m_corner;
};
