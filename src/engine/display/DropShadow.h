#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

// A drop shadow as Qt's drop shadow effect draws one: a drawing's silhouette in the
// shadow's colour, blurred by the radius and moved by the offset, under the drawing
// itself. A plain value; any thread.
struct DropShadow {
    QPointF offset;
    QColor color;
    double blurRadius = 0;

    // `angleDegrees` as in drawing tools: 0 to the right, 90 downwards; `alpha` the
    // colour's opacity.
    static DropShadow at(double distance, double angleDegrees, const QColor& color, double alpha,
                         double blurRadius);
    // The drawing with its shadow, in a picture of the drawing's size (which must hold the
    // shadow: see boundingRectFor).
    QImage pictureOf(const QImage& drawing) const;
    // What a drawing over `rect` covers with its shadow, as Qt's effect pads it.
    QRectF boundingRectFor(const QRectF& rect) const;
};
