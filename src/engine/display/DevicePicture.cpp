#include "engine/display/DevicePicture.h"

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
    const QSize size =
        QSizeF(m_picture.width() * toDevice.m11(), m_picture.height() * toDevice.m22()).toSize();
    if (m_onDevice.isNull() || size != m_deviceSize) {
        m_onDevice = m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_deviceSize = size;
    }
    const QPointF onDevice = toDevice.map(QPointF(corner));
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPoint(qRound(onDevice.x()), qRound(onDevice.y())), m_onDevice);
    painter->restore();
}
