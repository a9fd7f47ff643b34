#include "engine/display/DevicePixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

// Smoothing matters only to a picture drawn scaled or between pixels; left on, it also
// keeps Qt from its straight copy.
DevicePixels::DevicePixels(QPainter* painter, QPointF itemCorner)
    : m_painter(painter), m_corner(painter->worldTransform().map(itemCorner).toPoint()) {
    m_painter->save();
    m_painter->setWorldTransform(QTransform());
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// The region is the engine's system clip, in the device's own pixels (the painter may
// stand at an offset in them); a picture drawn elsewhere than in a window has none.
void DevicePixels::draw(const QImage& picture) const {
    const QPaintEngine* engine = m_painter->paintEngine();
    const QRegion repainted = engine ? engine->systemClip() : QRegion();
    if (repainted.rectCount() <= 1) {
        m_painter->drawImage(m_corner, picture);
        return;
    }
    const QTransform fromDevice = m_painter->deviceTransform().inverted();
    const QRect area(m_corner, picture.size());
    for (const QRect& rect : repainted) {
        const QRect part = fromDevice.mapRect(rect) & area;
        if (part.isEmpty())
            continue;
        m_painter->save();
        m_painter->setClipRect(part, Qt::IntersectClip);
        m_painter->drawImage(m_corner, picture);
        m_painter->restore();
    }
}

DevicePixels::~DevicePixels() {
    m_painter->restore();
}

QSize DevicePixels::sizeOf(QSizeF size, const QTransform& toDevice) {
    return QSizeF(size.width() * toDevice.m11(), size.height() * toDevice.m22()).toSize();
}
