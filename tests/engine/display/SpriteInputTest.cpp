/*
 * Drives a pointer over sprites on a test stage and checks which of them hear clicks and
 * roll-overs, and how cursor, bitmap caching and clipping behave. Clicks are gathered by
 * clicksOn(), which listens on one sprite and notes the target of each click heard there, so the
 * list of a container also shows what bubbled up from its descendants. A click test builds its
 * tree, subscribes, uses the pointer and then compares the lists.
 */
#include "engine/display/ClipContainer.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"

#include "support/ScenePointer.h"
#include "support/TestStage.h"

#include <QCursor>
#include <gtest/gtest.h>
#include <vector>

namespace {
// A filled square that takes the pointer over its drawing.
Shape* square(double x, double y, double size) {
    // The shape is returned without a parent; the caller adds it to a sprite or deletes it, as the
    // hand cursor test does.
    auto* shape = new Shape;
    shape->beginFill(Qt::white);
    shape->drawRect(0, 0, size, size);
    shape->setPos(x, y);
    return shape;
}

class SpriteInputTest : public ::testing::Test {
protected:
    // The targets of the clicks that reach `sprite`, own and bubbled.
    std::vector<Sprite*>& clicksOn(Sprite* sprite) {
        // Subscribe before the clicks that matter, and once for a sprite: a second call would add
        // another listener to the same list and note each click twice. The reference kept by the
        // listener stays valid when other sprites get their lists, because std::map does not move
        // its values.
        auto& targets = m_clicks[sprite];
        sprite->eventSgnl.add([&targets](DisplayEvent& event) {
            if (event.type == DisplayEvent::CLICK)
                targets.push_back(event.target);
        });
        return targets;
    }

    TestStage env{400, 300};
    // The order of the members matters: pointer and root are both taken from env, which must be
    // built before them.
    ScenePointer pointer{*env.stage.scene()};
    Sprite* root = env.stage.root();
    std::map<Sprite*, std::vector<Sprite*>> m_clicks;
};
} // namespace

TEST_F(SpriteInputTest, AClickIsAPressAndAReleaseOnTheSameSprite) {
    Shape* a = square(0, 0, 50);
    Shape* b = square(100, 0, 50);
    root->addChild(a);
    root->addChild(b);
    auto& onA = clicksOn(a);
    auto& onB = clicksOn(b);
    pointer.press({25, 25});
    pointer.release({125, 25});
    pointer.press({125, 25});
    pointer.release({25, 25});
    // A press on the bare stage followed by a release on the sprite is no click either.
    pointer.press({300, 200});
    pointer.release({25, 25});
    EXPECT_TRUE(onA.empty());
    EXPECT_TRUE(onB.empty());
    // Press and release need not be at the same point, only on the same sprite.
    pointer.press({10, 10});
    pointer.release({40, 40});
    EXPECT_EQ(onA, std::vector<Sprite*>{a});
}

TEST_F(SpriteInputTest, ClicksBubbleToAncestorsUntilStopped) {
    auto* outer = new Sprite;
    auto* inner = new Sprite;
    Shape* button = square(0, 0, 50);
    root->addChild(outer);
    outer->addChild(inner);
    inner->addChild(button);
    auto& onOuter = clicksOn(outer);
    pointer.click({25, 25});
    EXPECT_EQ(onOuter, std::vector<Sprite*>{button});
    // Stopping at inner, halfway up, lets the button have its click but keeps it from outer, whose
    // list stays at one entry.
    inner->eventSgnl.add([](DisplayEvent& event) { event.stopPropagation(); });
    pointer.click({25, 25});
    EXPECT_EQ(onOuter.size(), 1u);
}

// A close button that deletes itself when clicked: its ancestors still hear the click.
TEST_F(SpriteInputTest, AClickStillBubblesWhenItsTargetDeletesItself) {
    auto* outer = new Sprite;
    Shape* button = square(0, 0, 50);
    root->addChild(outer);
    outer->addChild(button);
    auto& onOuter = clicksOn(outer);
    // The target is gone while its click is still on its way up, so the bubbling must not rely on
    // the target being alive.
    button->eventSgnl.add([button](DisplayEvent&) { delete button; });
    pointer.click({25, 25});
    // Only the number is compared, since the recorded target now points to a deleted sprite.
    EXPECT_EQ(onOuter.size(), 1u);
    EXPECT_EQ(outer->numChildren(), 0);
}

TEST_F(SpriteInputTest, ASpriteWithInputOffLetsThePointerThroughToWhatLiesBelow) {
    Shape* below = square(0, 0, 100);
    Shape* above = square(0, 0, 100);
    root->addChild(below);
    root->addChild(above);
    auto& onBelow = clicksOn(below);
    auto& onAbove = clicksOn(above);
    // The sprite added last lies on top and takes this click; the second one, with its input off,
    // falls through. Each list must therefore hold exactly one entry.
    pointer.click({50, 50});
    above->setMouseEnabled(false);
    pointer.click({50, 50});
    EXPECT_EQ(onAbove, std::vector<Sprite*>{above});
    EXPECT_EQ(onBelow, std::vector<Sprite*>{below});
}

TEST_F(SpriteInputTest, ContainerWithInputOffStillLetsItsChildrenTakeClicks) {
    auto* panel = new Sprite;
    Shape* button = square(10, 10, 30);
    root->addChild(panel);
    panel->addChild(button);
    // This switches off the panel alone; setMouseChildren() is the switch that reaches the
    // descendants.
    panel->setMouseEnabled(false);
    auto& onButton = clicksOn(button);
    pointer.click({20, 20});
    EXPECT_EQ(onButton, std::vector<Sprite*>{button});
}

TEST_F(SpriteInputTest, ChildrenInputOffMakesTheContainerTheTarget) {
    auto* grand = new Sprite;
    auto* panel = new Sprite;
    Shape* button = square(10, 10, 30);
    Shape* deep = square(100, 10, 30);
    root->addChild(grand);
    grand->addChild(panel);
    panel->addChild(button);
    grand->setMouseChildren(false);
    panel->addChild(deep); // added after the switch: blocked as well
    auto& onGrand = clicksOn(grand);
    int rollOvers = 0;
    // Roll-overs are counted as well, because a blocked button must not react to the pointer
    // passing over it.
    button->rollOverSgnl.add([&] { ++rollOvers; });
    pointer.click({20, 20});
    pointer.click({110, 20});
    EXPECT_EQ(onGrand, (std::vector<Sprite*>{grand, grand}))
        << "the container's children area takes the clicks";
    EXPECT_EQ(rollOvers, 0);
    grand->setMouseChildren(true);
    // Moves the pointer off the squares first, so that the next click enters the button afresh and
    // gives one roll-over.
    pointer.moveTo({300, 300});
    pointer.click({20, 20});
    // The button is the target again, and grand hears the click only because it bubbles.
    EXPECT_EQ(onGrand.back(), button);
    EXPECT_EQ(rollOvers, 1);
}

TEST_F(SpriteInputTest, RollOverAndOutFollowThePointer) {
    Shape* button = square(0, 0, 50);
    root->addChild(button);
    std::vector<std::string> seen;
    button->rollOverSgnl.add([&] { seen.push_back("over"); });
    button->rollOutSgnl.add([&] { seen.push_back("out"); });
    pointer.moveTo({100, 100});
    pointer.moveTo({25, 25});
    // A move within the button must not report a second roll-over.
    pointer.moveTo({30, 30});
    pointer.moveTo({100, 100});
    EXPECT_EQ(seen, (std::vector<std::string>{"over", "out"}));
}

TEST_F(SpriteInputTest, HitAreaReplacesTheDrawingForThePointer) {
    Shape* button = square(0, 0, 50);
    QPainterPath corner;
    // The area is in the button's own coordinates. The point (30, 30) is on the drawing but
    // outside this 10 by 10 corner, so it no longer takes a click.
    corner.addRect(0, 0, 10, 10);
    button->setHitArea(corner);
    root->addChild(button);
    auto& onButton = clicksOn(button);
    pointer.click({30, 30});
    EXPECT_TRUE(onButton.empty());
    pointer.click({5, 5});
    EXPECT_EQ(onButton.size(), 1u);
}

TEST_F(SpriteInputTest, HandCursorOnAndOff) {
    Shape* button = square(0, 0, 50);
    button->setHandCursor(true);
    ASSERT_TRUE(button->hasCursor());
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    button->setHandCursor(false);
    EXPECT_FALSE(button->hasCursor());
    // This button was not added to the stage, so the test itself has to delete it.
    delete button;
}

TEST_F(SpriteInputTest, BitmapCachingCoversTheDescendants) {
    auto* panel = new Sprite;
    Shape* child = square(0, 0, 10);
    panel->addChild(child);
    root->addChild(panel);
    panel->setCacheAsBitmap(true);
    EXPECT_TRUE(panel->cacheAsBitmap());
    EXPECT_EQ(panel->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    EXPECT_EQ(child->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    // Even an identity transform asks for caching in item coordinates; where that is not
    // supported, the panel keeps the device cache it had.
    panel->setCacheTransform(QTransform());
    EXPECT_EQ(panel->cacheMode(), Sprite::cacheTransformSupported() ? QGraphicsItem::ItemCoordinateCache
                                                                    : QGraphicsItem::DeviceCoordinateCache);
    // Switching off has to reach the child too, or it would keep a cache of its own.
    panel->setCacheAsBitmap(false);
    EXPECT_EQ(panel->cacheMode(), QGraphicsItem::NoCache);
    EXPECT_EQ(child->cacheMode(), QGraphicsItem::NoCache);
}

TEST_F(SpriteInputTest, ClipContainerMasksDrawingAndPointer) {
    auto* clip = new ClipContainer(QRectF(0, 0, 50, 50));
    Shape* wide = square(0, 0, 100);
    clip->addChild(wide);
    root->addChild(clip);
    auto& onWide = clicksOn(wide);
    // One picture serves both checks, as nothing changes between them.
    const QImage shot = env.stage.render();
    EXPECT_EQ(shot.pixelColor(25, 25), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(75, 75), QColor(Qt::black));
    pointer.click({75, 75});
    EXPECT_TRUE(onWide.empty()) << "the hidden part takes no clicks";
    pointer.click({25, 25});
    EXPECT_EQ(onWide, std::vector<Sprite*>{wide});
    // The same child is uncovered by the larger clip, without being drawn again by the test.
    clip->setClipRect(QRectF(0, 0, 100, 100));
    EXPECT_EQ(env.stage.render().pixelColor(75, 75), QColor(Qt::white));
}

TEST_F(SpriteInputTest, ClipContainerNeverTakesThePointerItself) {
    Shape* below = square(0, 0, 100);
    root->addChild(below);
    // The container is empty, covers the square exactly and lies on top, so it would swallow the
    // click if it took the pointer for itself.
    root->addChild(new ClipContainer(QRectF(0, 0, 100, 100)));
    auto& onBelow = clicksOn(below);
    pointer.click({50, 50});
    EXPECT_EQ(onBelow, std::vector<Sprite*>{below});
}
