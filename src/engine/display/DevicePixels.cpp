#include "engine/display/DevicePixels.h"

#include <QPainter>

DevicePixels::DevicePixels(QPainter* painter, QPointF itemCorner)
    : m_painter(painter), m_corner(painter->worldTransform().map(itemCorner).toPoint()) {
    m_painter->save();
    m_painter->setWorldTransform(QTransform());
}

DevicePixels::~DevicePixels() {
    m_painter->restore();
}

QSize DevicePixels::sizeOf(QSizeF size, const QTransform& toDevice) {
    return QSizeF(size.width() * toDevice.m11(), size.height() * toDevice.m22()).toSize();
}
