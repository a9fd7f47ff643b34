/*
 * Draws a kept picture, through a copy scaled to device pixels when the painter scales it; set()
 * replaces both, and draw() makes the copy when it is missing or of another size.
 */
#include "engine/display/DevicePicture.h"

#include "engine/display/DevicePixels.h"

#include <QPainter>

void DevicePicture::set(QImage picture) {
    set(std::move(picture), QImage());
}

void DevicePicture::set(QImage picture, QImage onDevice) {
    m_picture = std::move(picture);
    m_onDevice = std::move(onDevice);
    m_deviceSize = m_onDevice.size();
}

QImage DevicePicture::scaledFor(const QImage& picture, const QTransform& toDevice) {
    return picture.scaled(DevicePixels::sizeOf(picture.size(), toDevice), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

void DevicePicture::clear() {
    set(QImage());
}

void DevicePicture::draw(QPainter* painter, QPoint corner) {
    if (m_picture.isNull())
        return;
    const QTransform toDevice = painter->worldTransform();
    // Unscaled drawing needs no copy, and an upright copy cannot stand in for a rotated or sheared
    // picture.
    if (toDevice.type() <= QTransform::TxTranslate || toDevice.type() > QTransform::TxScale) {
        painter->drawImage(corner, m_picture);
        return;
    }
    // At scale 1.5 a picture of 100 by 40 needs 150 by 60; a move alone keeps that size and so the
    // copy.
    const QSize size = DevicePixels::sizeOf(m_picture.size(), toDevice);
    if (m_onDevice.isNull() || size != m_deviceSize) {
        m_onDevice = scaledFor(m_picture, toDevice);
        m_deviceSize = size;
    }
    const DevicePixels device(painter, corner);
    device.draw(m_onDevice);
}
