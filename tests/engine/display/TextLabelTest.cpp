/*
 * Measures a text label and reads its rendered pixels to check size, spacing, line breaks,
 * alignment and edge smoothing. The font face is registered once for the suite, before SetUp()
 * asks for it by name on the label of each test. Sizes are mostly compared with Qt's metrics or
 * with the label's own earlier values, so that few numbers depend on the font.
 */
#include "engine/display/TextLabel.h"
#include "engine/display/FontRegistry.h"

#include "support/TestStage.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {
class TextLabelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/OSP-DIN.ttf", "DINSchrift");
    }
    void SetUp() override {
        env.stage.root()->addChild(label);
        label->setFontFamily("DINSchrift");
        label->setColor(Qt::white);
    }
    // The horizontal extent of the drawn glyphs.
    std::pair<int, int> inkColumns() {
        const QImage shot = env.stage.render();
        // The limits start crossed, so the first inked pixel sets both; a picture without ink
        // gives the stage width and -1.
        int left = shot.width(), right = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }

    TestStage env{400, 300};
    TextLabel* label = new TextLabel;
};
} // namespace

TEST_F(TextLabelTest, SizeIsInPixelsWhateverTheScreen) {
    label->setText("Hg");
    label->setFontSize(100);
    QFont reference("DINSchrift");
    // Set in pixels and not in points, since points would make the reference depend on the
    // screen's resolution.
    reference.setPixelSize(100);
    const QFontMetricsF metrics(reference);
    EXPECT_NEAR(label->textHeight(), metrics.ascent() + metrics.descent(), 1.0);
    EXPECT_NEAR(label->textWidth(), metrics.horizontalAdvance("Hg"), 1.0);
    // The text sizes leave out the gutter, which the label adds on both sides.
    EXPECT_EQ(label->width(), label->textWidth() + 2 * TextLabel::GUTTER);
    EXPECT_EQ(label->height(), label->textHeight() + 2 * TextLabel::GUTTER);
}

TEST_F(TextLabelTest, LetterSpacingWidensEveryCharacter) {
    label->setText("ABCDE");
    label->setFontSize(20);
    const double plain = label->textWidth();
    label->setLetterSpacing(7);
    // Five letters have four gaps, and the space after the last letter may count or not: the text
    // grows by 28 to 35, with half a pixel to spare.
    EXPECT_GE(label->textWidth() - plain, 7 * 4 - 0.5);
    EXPECT_LE(label->textWidth() - plain, 7 * 5 + 0.5);
}

TEST_F(TextLabelTest, LineBreaksStartLinesAndLeadingMovesThem) {
    label->setFontSize(30);
    label->setText("one");
    const double single = label->textHeight();
    label->setText("one\ntwo\nthree");
    EXPECT_EQ(label->numLines(), 3);
    EXPECT_NEAR(label->textHeight(), 3 * single, 0.01);
    label->setLeading(-10);
    // Three lines have two gaps between them, so a leading of -10 takes off 20.
    EXPECT_NEAR(label->textHeight(), 3 * single - 20, 0.01) << "leading comes between lines, negative too";
    // The doubled backslash makes this a real backslash followed by the letter n, not a line
    // break.
    label->setText("one\\ntwo");
    EXPECT_EQ(label->numLines(), 1) << "backslash-n is text to the label";
}

TEST_F(TextLabelTest, WrapWidthBreaksLongLinesBetweenWords) {
    label->setFontSize(20);
    label->setText("a line long enough to need breaking more than once");
    // Measured before wrapping is turned on, while the text is still one line.
    const double unwrapped = label->textWidth();
    label->setWrapWidth(120);
    EXPECT_GE(label->numLines(), 3);
    EXPECT_LE(label->textWidth(), 120);
    EXPECT_LT(label->textWidth(), unwrapped);
    // A width of 0 turns wrapping off again and does not squeeze the text into nothing.
    label->setWrapWidth(0);
    EXPECT_EQ(label->numLines(), 1);
}

TEST_F(TextLabelTest, LinesAlignInsideTheBox) {
    label->setFontSize(40);
    // Upright, even letters keep the middle of the ink close to the middle of the text.
    label->setText("IIII");
    // The box is as wide as the stage, so its centre is column 200.
    label->setSize(400, 60);
    struct Case {
        TextLabel::Align align;
        double expectedCentre;
    };
    const double half = label->textWidth() / 2;
    for (const Case& c :
         {Case{TextLabel::Align::Left, TextLabel::GUTTER + half}, Case{TextLabel::Align::Center, 200},
          Case{TextLabel::Align::Right, 400 - TextLabel::GUTTER - half}}) {
        label->setAlign(c.align);
        const auto [left, right] = inkColumns();
        // The tolerance allows for whole pixels and for the blank space that glyphs carry at their
        // sides.
        EXPECT_NEAR((left + right) / 2.0, c.expectedCentre, 4) << int(c.align);
    }
}

TEST_F(TextLabelTest, AntiAliasingModeDecidesOnEdgePixels) {
    label->setFontSize(40);
    label->setText("Owl");
    auto greyPixels = [&] {
        const QImage shot = env.stage.render();
        int grey = 0;
        // Only the top-left corner is scanned, where the label stands. Adding the truth value
        // counts 1 for a pixel that is neither nearly black nor nearly white.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                grey += qGray(shot.pixel(x, y)) > 10 && qGray(shot.pixel(x, y)) < 245;
        return grey;
    };
    label->setAntiAliasing(TextLabel::AntiAliasing::None);
    // Without smoothing a pixel has either the text's white or the stage's black, with nothing
    // between.
    EXPECT_EQ(greyPixels(), 0);
    label->setAntiAliasing(TextLabel::AntiAliasing::Advanced);
    EXPECT_GT(greyPixels(), 20);
    label->setAntiAliasing(TextLabel::AntiAliasing::Normal);
    EXPECT_GT(greyPixels(), 20);
}

TEST_F(TextLabelTest, EmptyTextMeasuresNothing) {
    label->setText("");
    EXPECT_EQ(label->textWidth(), 0);
    EXPECT_EQ(label->textHeight(), 0);
    // An empty text has no line at all, rather than one empty line.
    EXPECT_EQ(label->numLines(), 0);
}
