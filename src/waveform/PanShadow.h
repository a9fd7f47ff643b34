#pragma once

#include "engine/display/DropShadow.h"

#include <QRgb>

class QGraphicsItem;

// A drop shadow of the pan view's pages: distance and angle (degrees, 0 to the right, 90
// downwards), colour, opacity and blur in pixels (the same across and down).
struct PanShadow {
    double distance;
    double angle;
    QRgb color;
    double alpha;
    double blur;

    void applyTo(QGraphicsItem* item) const;
    DropShadow dropShadow() const;
};
