/*
 * Puts blurs, glows and drop shadows on white shapes over a black stage and reads single pixels
 * beside or inside their edges to tell what shows. Each read through the fixture renders the stage
 * afresh, so a change made between two reads is in the second. The fixture's square is on the
 * stage in every test; the last test adds wide bands below it, one at a time, and deletes each
 * before the next.
 */
#include "engine/display/Filters.h"
#include "engine/display/GlowEffect.h"
#include "engine/display/Shape.h"

#include "support/TestStage.h"

#include <QGraphicsEffect>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A white 20 x 20 square at (40, 40) on the black stage.
class FiltersTest : public ::testing::Test {
protected:
    void SetUp() override {
        square->beginFill(Qt::white);
        square->drawRect(0, 0, 20, 20);
        square->setPos(40, 40);
        env.stage.root()->addChild(square);
    }
    QColor at(int x, int y) { return env.stage.render().pixelColor(x, y); }

    TestStage env{120, 120};
    Shape* square = new Shape;
};
} // namespace

TEST_F(FiltersTest, GlowSurroundsTheDrawingAndStrengthThickensIt) {
    EXPECT_EQ(at(39, 50), QColor(Qt::black));
    GlowEffect* glow = Filters::glow(square, Qt::red, 1, 3, 1);
    ASSERT_EQ(square->graphicsEffect(), glow);
    // Red stops at 255, so the comparison after the strength is doubled can hold only while this
    // first value is below 170: 169 * 3 / 2 is 253, but 170 asks for more than 255.
    const int weak = at(39, 50).red();
    EXPECT_GT(weak, 40);
    EXPECT_EQ(at(39, 50).green(), 0);
    EXPECT_EQ(at(34, 50), QColor(Qt::black)) << "a blur of 3 reaches a few pixels";
    glow->setStrength(2);
    EXPECT_GT(at(39, 50).red(), weak * 3 / 2);
    EXPECT_EQ(at(50, 50), QColor(Qt::white)) << "the drawing stays on top";
    EXPECT_EQ(at(10, 10), QColor(Qt::black));
}

TEST_F(FiltersTest, BlurSoftensEdges) {
    Filters::blur(square, 6);
    EXPECT_GT(qGray(at(38, 50).rgb()), 10);
    EXPECT_LT(qGray(at(40, 50).rgb()), 250);
}

// The blurred picture is kept between paints: drawing more must show, and a move must
// carry the picture along.
TEST_F(FiltersTest, ABlurFollowsTheDrawingAsItGrowsAndMoves) {
    Filters::blur(square, 6);
    EXPECT_LT(qGray(at(90, 50).rgb()), 10);
    // At x 40 in the shape, the second square covers columns 80 to 99 of the stage. After the move
    // to x 10 the two cover 10 to 29 and 50 to 69, so column 90 must be dark again.
    square->drawRect(40, 0, 20, 20);
    EXPECT_GT(qGray(at(90, 50).rgb()), 200) << "the second square is drawn";
    square->setPos(10, 40);
    EXPECT_GT(qGray(at(20, 50).rgb()), 200);
    EXPECT_GT(qGray(at(60, 50).rgb()), 200);
    EXPECT_LT(qGray(at(90, 50).rgb()), 10) << "nothing is left where the squares were";
}

TEST_F(FiltersTest, DropShadowFallsAtItsAngleAndDistance) {
    struct Case {
        double angle;
        QPoint shadowed, clear;
    };
    // At 90 degrees the shadow falls 10 down, to rows 50 to 69, and shows at (50, 65); at 0 it
    // falls to the right. The clear pixel of the second case is the shadowed one of the first, so
    // it also shows that the old shadow went.
    for (const Case& c : {Case{90, {50, 65}, {65, 50}}, Case{0, {65, 50}, {50, 65}}}) {
        Filters::dropShadow(square, 10, c.angle, Qt::red, 1, 0);
        EXPECT_EQ(at(c.shadowed.x(), c.shadowed.y()), QColor(Qt::red)) << c.angle;
        EXPECT_EQ(at(c.clear.x(), c.clear.y()), QColor(Qt::black)) << c.angle;
    }
}

TEST_F(FiltersTest, ANewFilterReplacesTheOldAndClearRemovesIt) {
    Filters::blur(square, 4);
    auto* shadow = Filters::dropShadow(square, 4, 45, Qt::black, 0.5, 2);
    EXPECT_EQ(square->graphicsEffect(), shadow);
    Filters::clear(square);
    EXPECT_EQ(square->graphicsEffect(), nullptr);
    EXPECT_EQ(Filters::blur(nullptr, 3), nullptr);
}

// Qt hands an effect the picture of its item's whole bounds: an item many screens wide is
// drawn without its effect rather than through a picture of gigabytes. Up to twice the
// screen's size the effect shows.
TEST_F(FiltersTest, AnItemManyScreensWideIsDrawnWithoutItsEffect) {
    struct Case {
        const char* name;
        std::function<void(Shape*)> filter;
        // Whether the pixel just left of the band shows the effect.
        std::function<bool(const QColor&)> shows;
    };
    const Case cases[] = {
        {"blur", [](Shape* band) { Filters::blur(band, 6); },
         [](const QColor& c) {
             return qGray(c.rgb()) > 10;
         }},
        {"glow", [](Shape* band) { Filters::glow(band, Qt::red, 1, 3, 2); },
         [](const QColor& c) {
             return c.red() > 40;
         }},
        {"drop shadow", [](Shape* band) { Filters::dropShadow(band, 4, 180, Qt::red, 1, 0); },
         [](const QColor& c) {
             return c.red() > 200;
         }},
    };
    for (const Case& c : cases) {
        // The stage is 120 wide, so 200 is under the limit of 240 and 4800 is forty screens.
        for (const double width : {200.0, 120.0 * 40}) {
            auto* band = new Shape;
            band->beginFill(Qt::white);
            band->drawRect(0, 0, width, 20);
            band->setPos(60, 80);
            env.stage.root()->addChild(band);
            c.filter(band);
            const bool shown = c.shows(at(59, 90));
            EXPECT_EQ(shown, width < 240) << c.name << " on a band " << width << " pixels wide";
            EXPECT_GT(qGray(at(75, 90).rgb()), 200) << c.name << ": the band itself is drawn";
            // The pixel at 59 must be dark again before the next band, or a leftover effect would
            // pass for the new one.
            delete band;
        }
    }
}
