#pragma once

#include "engine/time/Tweener.h"

#include <QGraphicsItem>

// The opacity of a display item as a tween animates it: read when the tween starts,
// written at every step, towards `to`.
inline TweenProperty opacityTween(QGraphicsItem* item, double to) {
    return {[item] { return item->opacity(); }, [item](double v) { item->setOpacity(v); }, to};
}
