#include "engine/display/DevicePicture.h"

#include "engine/display/DevicePixels.h"

#include <QPainter>

void DevicePicture::set(QImage picture) {
    m_picture = std::move(picture);
    m_onDevice = QImage();
}

void DevicePicture::clear() {
    set(QImage());
}

void DevicePicture::draw(QPainter* painter, QPoint corner) {
    if (m_picture.isNull())
        return;
    const QTransform toDevice = painter->worldTransform();
    if (toDevice.type() <= QTransform::TxTranslate || toDevice.type() > QTransform::TxScale) {
        painter->drawImage(corner, m_picture);
        return;
    }
    const QSize size = DevicePixels::sizeOf(m_picture.size(), toDevice);
    if (m_onDevice.isNull() || size != m_deviceSize) {
        m_onDevice = m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_deviceSize = size;
    }
    const DevicePixels device(painter, corner);
    device.draw(m_onDevice);
}
