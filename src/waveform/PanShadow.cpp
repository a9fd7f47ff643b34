/*
 * Hands the same five shadow values on, either applied to an item or returned as a DropShadow.
 */
#include "waveform/PanShadow.h"

#include "engine/display/Filters.h"

#include <QColor>

void PanShadow::applyTo(QGraphicsItem* item) const {
    Filters::dropShadow(item, distance, angle, QColor::fromRgb(color), alpha, blur);
}

DropShadow PanShadow::dropShadow() const {
    return DropShadow::at(distance, angle, QColor::fromRgb(color), alpha, blur);
}
