#include "engine/display/ShadowedText.h"

#include "engine/display/DropShadow.h"
#include "engine/display/Filters.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Shape.h"
#include "engine/display/StageWindow.h"
#include "engine/display/TextLabel.h"

#include "support/TestStage.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A label in the shipped face over a light ground, with its shadow set on it, against the
// same text shown as one picture (ShadowedText) in its place; the scale the label is shown
// at and the window's own change where Qt pads the shadow's picture.
class ShadowedTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/OSP-DIN.ttf", "DINSchrift");
    }
    void SetUp() override {
        auto* ground = new Shape;
        ground->beginFill(QColor(0xEEEEEE));
        ground->drawRect(0, 0, 400, 300);
        env.stage.root()->addChild(ground);
    }
    // As the pan view's titles are: large, on two lines drawn closer, cached.
    static TextLabel* newLabel() {
        auto* label = new TextLabel;
        label->setFontFamily("DINSchrift");
        label->setFontSize(72);
        label->setLeading(-12);
        label->setAlign(TextLabel::Align::Center);
        label->setText("Le dernier\nfeu");
        label->setCacheAsBitmap(true);
        return label;
    }
    // As the event loop does between frames: the scene hands its changes to the view,
    // which paints them.
    static void paintWindow() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }
    QImage labelWithItsShadow(double scale) {
        TextLabel* label = newLabel();
        Filters::dropShadow(label, SHADOW_DISTANCE, SHADOW_ANGLE, SHADOW_COLOR, SHADOW_ALPHA, SHADOW_BLUR);
        place(label, scale);
        paintWindow();
        const QImage shot = env.stage.render();
        delete label;
        return shot;
    }
    QImage shadowedText(double scale) {
        const std::unique_ptr<TextLabel> label(newLabel());
        auto* text = new ShadowedText(
            label->look(), label->boundingRect(),
            DropShadow::at(SHADOW_DISTANCE, SHADOW_ANGLE, SHADOW_COLOR, SHADOW_ALPHA, SHADOW_BLUR));
        place(text, scale);
        paintWindow();
        const QImage shot = env.stage.render();
        delete text;
        return shot;
    }
    void place(Sprite* item, double scale) {
        item->setScale(scale);
        item->setPos(31, 17);
        env.stage.root()->addChild(item);
    }

    static constexpr double SHADOW_DISTANCE = 14;
    static constexpr double SHADOW_ANGLE = 45;
    static inline const QColor SHADOW_COLOR = QColor(0x323232);
    static constexpr double SHADOW_ALPHA = 0.3;
    static constexpr double SHADOW_BLUR = 24;

    TestStage env{400, 300};
};
} // namespace

TEST_F(ShadowedTextTest, LooksAsTheLabelWithItsShadowDoes) {
    for (const double scale : {1.0, 0.7}) {
        const QImage expected = labelWithItsShadow(scale);
        EXPECT_NE(expected, shadowedText(0.5)) << "a picture that shows nothing else would pass";
        EXPECT_EQ(shadowedText(scale), expected) << scale;
    }
}

// A window twice the reference size draws the stage at twice its size: the picture is
// made for that scale, and the shadow is padded by its reach on the window.
TEST_F(ShadowedTextTest, LooksAsTheLabelWithItsShadowDoesInAMagnifiedWindow) {
    env.stage.setScaleReference(QSizeF(400, 300));
    env.stage.showWindow(800, 600);
    const QImage expected = labelWithItsShadow(0.8);
    ASSERT_EQ(expected.width(), 800);
    EXPECT_EQ(shadowedText(0.8), expected);
}
