#pragma once

#include <QColor>

class GlowEffect;
class QGraphicsBlurEffect;
class QGraphicsDropShadowEffect;
class QGraphicsItem;

// The filters a view puts on a display item: blur, glow and drop shadow, over Qt's
// graphics effects. An item carries one filter at a time: setting one replaces the
// previous. The item owns the effect; the returned pointer is for later tuning and
// lives as long as the filter stays on the item. Null items are ignored (null returned).
// Main thread only.
class Filters {
public:
    static QGraphicsBlurEffect* blur(QGraphicsItem* item, double radius);
    static GlowEffect* glow(QGraphicsItem* item, const QColor& color, double alpha, double blur,
                            double strength);
    // `angleDegrees` as in drawing tools: 0 to the right, 90 downwards. The shadow is kept
    // while the item only moves (see CachedDropShadowEffect).
    static QGraphicsDropShadowEffect* dropShadow(QGraphicsItem* item, double distance, double angleDegrees,
                                                 const QColor& color, double alpha, double blur);
    static void clear(QGraphicsItem* item);
};
