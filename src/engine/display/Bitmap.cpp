#include "engine/display/Bitmap.h"

#include "engine/display/DevicePixels.h"
#include "engine/display/Stage.h"

#include <QPainter>

Bitmap::Bitmap(QGraphicsItem* parent) : Sprite(parent) {}

Bitmap::Bitmap(const QImage& image, QGraphicsItem* parent) : Sprite(parent) {
    setImage(image);
}

void Bitmap::setImage(const QImage& image) {
    setPixmap(QPixmap::fromImage(image));
}

void Bitmap::setPixmap(const QPixmap& pixmap) {
    prepareGeometryChange();
    m_pixmap = pixmap;
    // scaledTo() compares sizes only, so without this reset a new picture shown at the same size
    // would be drawn from the old one's copy.
    m_scaled = QPixmap();
    update();
}

// The picture is scaled here rather than at its next paint, which for a layer shown later
// (the pan view's backdrop) is a frame that has enough to do.
void Bitmap::setDisplaySize(double width, double height) {
    prepareGeometryChange();
    m_displaySize.set(width, height);
    if (m_smoothing && !m_pixmap.isNull()) {
        const double windowScale = stage() ? stage()->scale() : 1;
        scaledTo(DevicePixels::sizeOf(contentRect().size(), QTransform::fromScale(windowScale, windowScale)));
    }
    update();
}

void Bitmap::clearDisplaySize() {
    prepareGeometryChange();
    m_displaySize.clear();
    update();
}

double Bitmap::displayWidth() const {
    return m_displaySize.width(naturalWidth());
}

double Bitmap::displayHeight() const {
    return m_displaySize.height(naturalHeight());
}

void Bitmap::setSmoothing(bool smooth) {
    m_smoothing = smooth;
    update();
}

QRectF Bitmap::contentRect() const {
    return QRectF(0, 0, displayWidth(), displayHeight());
}

void Bitmap::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_pixmap.isNull())
        return;
    const QRectF area = contentRect();
    // Drawn pixel for pixel from a copy scaled once to the size it takes on the device (the
    // window may magnify the stage): smooth scaling at every frame costs a frame's time.
    const QTransform toDevice = painter->transform();
    if (m_smoothing && toDevice.type() <= QTransform::TxScale) {
        const QPixmap& scaled = scaledTo(DevicePixels::sizeOf(area.size(), toDevice));
        const DevicePixels device(painter, area.topLeft());
        device.draw(scaled.toImage());
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
    painter->drawPixmap(area, m_pixmap, QRectF(m_pixmap.rect()));
}

const QPixmap& Bitmap::scaledTo(QSize size) {
    if (size == m_pixmap.size())
        return m_pixmap;
    if (m_scaled.size() != size)
        m_scaled = m_pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_scaled;
}
