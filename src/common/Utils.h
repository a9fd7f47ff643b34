#pragma once

class QGraphicsItem;

// Switches bitmap caching on display objects. Class-wide, no state. Main thread only.
class Utils {
public:
    // Nothing for a null object. Switching on first sets the object's cache transform
    // to the identity where the platform supports cache transforms (a Sprite on the
    // mobile platforms); then caching is set to `on`. Other items get Qt's caching at
    // the display's resolution.
    static void cacheAsBitmap(QGraphicsItem* object, bool on);
};
