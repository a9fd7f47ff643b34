#pragma once

#include "engine/time/FrameDriver.h"
#include "engine/time/Tweener.h"

#include <QGraphicsItem>

// The opacity of a display item as a tween animates it: read when the tween starts,
// written at every step, towards `to`.
inline TweenProperty opacityTween(QGraphicsItem* item, double to) {
    return {[item] { return item->opacity(); }, [item](double v) { item->setOpacity(v); }, to};
}

// Fades the item's opacity to `alpha` over `duration` seconds on the current frame
// driver's tweener, the item being the tween's target with its own type: a Sprite
// seen as a QGraphicsItem has another address than the one by which it cancels its
// tweens when it dies. Any item other than a Sprite must outlive its fade.
template <class Item> void fadeOpacity(Item* item, double alpha, double duration, TweenOptions options = {}) {
    FrameDriver::current().tweener().to(item, duration, {opacityTween(item, alpha)}, std::move(options));
}
