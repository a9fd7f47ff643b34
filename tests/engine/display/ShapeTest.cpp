/*
 * Draws figures with the shape's pen and fill calls and checks the rendered pixels, the bounding
 * rectangle and the outline. The shape stays at its default position under the root, so its own
 * coordinates are also stage pixels. Figures add up until clear(), which drops them together with
 * the current fill.
 */
#include "engine/display/Shape.h"

#include "support/TestStage.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
class ShapeTest : public ::testing::Test {
protected:
    void SetUp() override { env.stage.root()->addChild(shape); }
    QColor at(int x, int y) { return env.stage.render().pixelColor(x, y); }

    TestStage env{200, 200};
    Shape* shape = new Shape;
};
} // namespace

TEST_F(ShapeTest, FilledFiguresCoverTheirInsideOnly) {
    struct Case {
        const char* name;
        std::function<void(Shape&)> draw;
        QPoint inside, outside;
    };
    // The outside points are chosen close to the figure: (132, 132) is within the circle's
    // bounding square, but about 45 from its centre against a radius of 40.
    const std::vector<Case> cases{
        {"rect", [](Shape& s) { s.drawRect(10, 10, 50, 30); }, {55, 35}, {65, 35}},
        {"circle", [](Shape& s) { s.drawCircle(100, 100, 40); }, {100, 130}, {132, 132}},
        {"round rect", [](Shape& s) { s.drawRoundRect(10, 100, 80, 80, 40); }, {50, 102}, {12, 102}},
        {"ellipse", [](Shape& s) { s.drawEllipse(100, 10, 80, 40); }, {140, 12}, {104, 14}},
        {"closed polyline",
         [](Shape& s) {
             // The pen does not return to its start; the fill closes the triangle from (0, 139)
             // down to (0, 199).
             s.moveTo(0, 199);
             s.lineTo(60, 199);
             s.lineTo(0, 139);
         },
         {10, 190},
         {50, 150}},
    };
    for (const Case& c : cases) {
        // Without this the figures of earlier cases would still be drawn and could colour the
        // outside point.
        shape->clear();
        shape->beginFill(Qt::red);
        c.draw(*shape);
        shape->endFill();
        EXPECT_EQ(at(c.inside.x(), c.inside.y()), QColor(Qt::red)) << c.name;
        EXPECT_EQ(at(c.outside.x(), c.outside.y()), QColor(Qt::black)) << c.name;
    }
}

TEST_F(ShapeTest, OverlappingFiguresOfOneFillCutHoles) {
    shape->beginFill(Qt::green);
    shape->drawRect(0, 0, 100, 100);
    // No endFill() comes between the two rectangles, so they form one path, and the area covered
    // twice is left empty.
    shape->drawRect(25, 25, 50, 50);
    shape->endFill();
    EXPECT_EQ(at(10, 10), QColor(Qt::green));
    EXPECT_EQ(at(50, 50), QColor(Qt::black));
}

TEST_F(ShapeTest, ExtentIncludesHalfTheLineThickness) {
    shape->lineStyle({.thickness = 6, .color = Qt::white});
    shape->moveTo(20, 20);
    shape->lineTo(120, 20);
    // The line runs from x 20 to 120 at y 20; half of 6 on each side gives 17 to 123 across and 17
    // to 23 down.
    EXPECT_EQ(shape->boundingRect(), QRectF(17, 17, 106, 6));
    EXPECT_EQ(at(70, 22), QColor(Qt::white));
    EXPECT_EQ(at(70, 26), QColor(Qt::black));
}

TEST_F(ShapeTest, LineStyleAlphaAndHairline) {
    shape->lineStyle({.thickness = 0, .color = Qt::white, .alpha = 0.5});
    // The height 50.5 is the middle of pixel row 50, so the hairline falls on that one row and is
    // not shared between two.
    shape->moveTo(0, 50.5);
    shape->lineTo(200, 50.5);
    const QColor pixel = at(100, 50);
    EXPECT_NEAR(pixel.red(), 128, 2) << "half-transparent white over black";
    EXPECT_EQ(at(100, 52), QColor(Qt::black)) << "a hairline is one pixel wide";
}

TEST_F(ShapeTest, ANewLineStyleContinuesFromThePenPosition) {
    shape->lineStyle({.thickness = 2, .color = Qt::white});
    shape->moveTo(10, 10);
    shape->lineTo(100, 10);
    shape->lineStyle({.thickness = 2, .color = Qt::red});
    // No moveTo() comes first: the red line starts at (100, 10) only if the pen position outlives
    // the change of style.
    shape->lineTo(100, 100);
    EXPECT_EQ(at(100, 60), QColor(Qt::red));
    EXPECT_EQ(at(60, 10), QColor(Qt::white));
    const QPainterPath outline = shape->outline();
    EXPECT_TRUE(outline.boundingRect().contains(QRectF(10, 10, 90, 90)));
}

TEST_F(ShapeTest, ClearRemovesEverything) {
    shape->beginFill(Qt::red);
    shape->drawRect(0, 0, 50, 50);
    EXPECT_FALSE(shape->isEmpty());
    shape->clear();
    EXPECT_TRUE(shape->isEmpty());
    EXPECT_TRUE(shape->boundingRect().isEmpty());
    EXPECT_EQ(at(25, 25), QColor(Qt::black));
    // Drawn without a new beginFill(), so this figure has neither fill nor line and must leave the
    // pixel black.
    shape->drawRect(0, 0, 50, 50);
    EXPECT_EQ(at(25, 25), QColor(Qt::black)) << "the fill ended with clear()";
}
