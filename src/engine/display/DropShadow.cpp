/*
 * Makes the shadow from a tinted and blurred copy of the drawing, painted at the offset beneath
 * the untouched drawing. The bounds come from the same offset and radius, and a caller pads the
 * drawing by them first, since what falls outside the picture is cut off.
 */
#include "engine/display/DropShadow.h"

#include "engine/display/QtBlur.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

DropShadow DropShadow::at(double distance, double angleDegrees, const QColor& color, double alpha,
                          double blurRadius) {
    const double radians = angleDegrees * std::numbers::pi / 180;
    QColor shadow = color;
    shadow.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    // Qt's y axis points down, so distance 4 at 90 degrees gives an offset of about (0, 4).
    return {QPointF(distance * std::cos(radians), distance * std::sin(radians)), shadow, blurRadius};
}

QImage DropShadow::pictureOf(const QImage& drawing) const {
    QImage shadow = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull())
        return shadow;
    QPainter tint(&shadow);
    // SourceIn replaces the copy's colours but keeps its alpha, scaled by the shadow colour's own.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(shadow.rect(), color);
    tint.end();
    qt_blurImage(shadow, blurRadius, false);
    QImage picture(shadow.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter compose(&picture);
    compose.drawImage(offset, shadow);
    compose.drawImage(0, 0, drawing);
    return picture;
}

QRectF DropShadow::boundingRectFor(const QRectF& rect) const {
    // Offset (3, 4) and radius 5 turn a 100 x 20 box at the origin into x -2 to 108, y -1 to 29.
    return rect.united(rect.translated(offset).adjusted(-blurRadius, -blurRadius, blurRadius, blurRadius));
}
