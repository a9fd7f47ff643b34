#pragma once

#include <QPainterPath>

// The pointer areas that views give themselves (Sprite::setHitArea).
class HitArea {
public:
    // A rectangle from the view's origin.
    static QPainterPath rectangle(double width, double height) {
        QPainterPath area;
        area.addRect(0, 0, width, height);
        return area;
    }
};
