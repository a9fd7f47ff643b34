/*
 * Sets bitmap caching on an item, through the engine's own calls for a Sprite and Qt's cache modes
 * for the rest.
 */
#include "common/Utils.h"

#include "engine/display/Sprite.h"

void Utils::cacheAsBitmap(QGraphicsItem* object, bool on) {
    if (!object)
        return;
    auto* sprite = dynamic_cast<Sprite*>(object);
    if (!sprite) {
        object->setCacheMode(on ? QGraphicsItem::DeviceCoordinateCache : QGraphicsItem::NoCache);
        return;
    }
    if (on && Sprite::cacheTransformSupported())
        sprite->setCacheTransform(QTransform());
    sprite->setCacheAsBitmap(on);
}
