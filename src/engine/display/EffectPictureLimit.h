#pragma once

class QGraphicsEffect;
class QPainter;

// How large a picture an effect may make of the item it is set on. Qt hands an effect
// its item as one picture of the item's whole bounds, however far they reach beyond the
// device it is drawn on: an item drawn a hundred screens wide would take gigabytes for
// a picture of which one screen shows. An effect draws such an item without itself; one
// that keeps its picture asks before it makes one, the measure costing a walk over the
// item's children. Main thread only.
class EffectPictureLimit {
public:
    // The largest picture, in the device's width and height.
    static constexpr double DEVICE_MULTIPLE = 2;

    // Whether the picture of `effect`'s item with the effect's margins, drawn by
    // `painter`, stays within DEVICE_MULTIPLE times its device's width and height.
    static bool allows(const QGraphicsEffect& effect, const QPainter& painter);
};
