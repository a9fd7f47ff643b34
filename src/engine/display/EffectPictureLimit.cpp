/*
 * Maps the effect's bounds through the painter's world transform and compares their size with that
 * of the device being painted on.
 */
#include "engine/display/EffectPictureLimit.h"

#include <QGraphicsEffect>
#include <QPaintDevice>
#include <QPainter>

// The effect's bounds are in its item's coordinates.
bool EffectPictureLimit::allows(const QGraphicsEffect& effect, const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (!device)
        return false;
    const QRectF onDevice = painter.worldTransform().mapRect(effect.boundingRect());
    // On a device 1000 wide, a mapped width of 2000 still passes.
    return onDevice.width() <= DEVICE_MULTIPLE * device->width() &&
           onDevice.height() <= DEVICE_MULTIPLE * device->height();
}
