/*
 * Takes the item as a pixmap in device pixels, builds a glow from that pixmap's alpha and paints
 * the glow first, the pixmap over it. The setters store their values and ask for a redraw, which
 * computes the glow afresh from them.
 */
#include "engine/display/GlowEffect.h"

#include "engine/display/EffectPictureLimit.h"
#include "engine/display/QtBlur.h"

#include <QPainter>
#include <algorithm>

GlowEffect::GlowEffect(QObject* parent) : QGraphicsEffect(parent) {}

void GlowEffect::setColor(const QColor& color) {
    m_color = color;
    update();
}

void GlowEffect::setAlpha(double alpha) {
    m_alpha = std::clamp(alpha, 0.0, 1.0);
    update();
}

void GlowEffect::setBlur(double pixels) {
    m_blur = std::max(0.0, pixels);
    // The blur decides how far the glow reaches, so the scene has to learn the new bounds as well
    // as repaint.
    updateBoundingRect();
}

void GlowEffect::setStrength(double strength) {
    m_strength = std::max(0.0, strength);
    update();
}

QRectF GlowEffect::boundingRectFor(const QRectF& rect) const {
    // The default blur of 6 gives 13 pixels on each side. The doubling matches the radius glowOf()
    // blurs with; change both together or the glow is cut at its edges.
    const double reach = m_blur * 2 + 1;
    return rect.adjusted(-reach, -reach, reach, reach);
}

QImage GlowEffect::glowOf(const QPixmap& source) const {
    QImage glow(source.size(), QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        QPainter painter(&glow);
        painter.drawPixmap(0, 0, source);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(glow.rect(), m_color);
    }
    if (m_blur > 0)
        qt_blurImage(glow, m_blur * 2, true);
    const double gain = m_alpha * m_strength;
    const QRgb base = m_color.rgb();
    for (int y = 0; y < glow.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(glow.scanLine(y));
        for (int x = 0; x < glow.width(); ++x) {
            // With alpha 1 and strength 2, a blurred alpha of 100 becomes 200 and one of 128 is
            // capped at 255. The glow colour's own alpha is already in the pixel from the tint.
            const int alpha = std::min(255, static_cast<int>(qAlpha(line[x]) * gain + 0.5));
            line[x] = qPremultiply(qRgba(qRed(base), qGreen(base), qBlue(base), alpha));
        }
    }
    return glow;
}

void GlowEffect::draw(QPainter* painter) {
    if (!EffectPictureLimit::allows(*this, *painter)) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source =
        sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    const QTransform restore = painter->worldTransform();
    // Pixmap and offset are in device pixels, so the item's transform must not apply to them a
    // second time.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, glowOf(source));
    painter->drawPixmap(offset, source);
    painter->setWorldTransform(restore);
}
