#pragma once

#include <QPoint>
#include <QSize>

class QImage;
class QPainter;
class QTransform;

// Drawing a picture pixel for pixel on the device, whatever scale the window gives the
// stage: while it lives, the painter draws in device pixels, unsmoothed (nothing is
// scaled), and `corner()` is where the item's point given at construction lies there.
// The painter is restored on destruction.
class DevicePixels {
public:
    DevicePixels(QPainter* painter, QPointF itemCorner);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    QPoint corner() const { return m_corner; }
    // Draws `picture` with its corner at corner(), one rectangle of the region the window
    // repaints at a time. Qt copies or blends a picture straight only under a clip of one
    // rectangle; under a region of several it goes through its spans, which it shares out
    // among a pool of threads, at a cost of waking them far above that of the copy.
    void draw(const QImage& picture) const;
    // The size in device pixels of a box of `size` drawn through `toDevice` (a scale).
    static QSize sizeOf(QSizeF size, const QTransform& toDevice);

private:
    QPainter* m_painter;
    QPoint m_corner;
};
