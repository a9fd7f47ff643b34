#pragma once

#include <QImage>
#include <QTransform>

class QPainter;

// An effect's finished picture, drawn on a device that may magnify the stage: drawn through
// a scale at every paint, a picture costs a smooth scaling each time; here it is scaled once
// for the device, and again only when the scale changes. Main thread only, but for
// scaledFor().
class DevicePicture {
public:
    // Takes the picture, in the item's own pixels.
    void set(QImage picture);
    // Takes the picture with its copy for a device already made (ahead of need, on a worker):
    // draw() shows that copy while the device's scale gives its size.
    void set(QImage picture, QImage onDevice);
    // The copy of `picture` that a device drawing it through `toDevice` (a scale) shows.
    static QImage scaledFor(const QImage& picture, const QTransform& toDevice);
    void clear();
    bool isNull() const { return m_picture.isNull(); }
    // Draws it with its corner at `corner` of the item, pixel for pixel on the device.
    void draw(QPainter* painter, QPoint corner);

private:
    QImage m_picture;
    QImage m_onDevice;
    QSize m_deviceSize;
};
