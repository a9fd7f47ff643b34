/*
 * Checks that Utils::cacheAsBitmap switches caching on and off for the program's own Shape and for
 * plain Qt graphics items.
 */
#include "common/Utils.h"
#include "engine/display/Shape.h"

#include <QGraphicsRectItem>
#include <gtest/gtest.h>

TEST(Utils, CacheAsBitmapSwitchesCachingOnAndOff) {
    Shape shape;
    Utils::cacheAsBitmap(&shape, true);
    EXPECT_TRUE(shape.cacheAsBitmap());
    // The transform is set just where the platform supports it, so the test asks for the same
    // answer as cacheTransformSupported().
    EXPECT_EQ(shape.cacheTransform().has_value(), Sprite::cacheTransformSupported());
    if (Sprite::cacheTransformSupported()) {
        EXPECT_TRUE(shape.cacheTransform()->isIdentity());
    }
    EXPECT_NE(shape.cacheMode(), QGraphicsItem::NoCache);
    Utils::cacheAsBitmap(&shape, false);
    EXPECT_FALSE(shape.cacheAsBitmap());
    EXPECT_EQ(shape.cacheMode(), QGraphicsItem::NoCache);
}

TEST(Utils, CacheAsBitmapOnPlainItemsAndNothing) {
    QGraphicsRectItem item(0, 0, 10, 10);
    Utils::cacheAsBitmap(&item, true);
    EXPECT_EQ(item.cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    Utils::cacheAsBitmap(&item, false);
    EXPECT_EQ(item.cacheMode(), QGraphicsItem::NoCache);
    // Has no expectation: the test passes if a null item is ignored without a crash.
    Utils::cacheAsBitmap(nullptr, true);
}
