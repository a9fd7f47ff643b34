/*
 * Checks how DINTextField and HelveticaTextField turn a requested size, spacing and leading into
 * the values they draw with, and which defaults and line breaks they share. A table of cases is
 * run through make(), with DeviceUtils::ratioH standing for the scale of the screen, and each
 * result is compared through the common QELTextField interface. The real font files are registered
 * once for the suite, so that the check on the drawn face can tell an embedded font from a system
 * fallback.
 */
#include "common/DeviceUtils.h"
#include "curtain/DINTextField.h"
#include "curtain/HelveticaTextField.h"
#include "engine/display/FontRegistry.h"

#include "support/TestStage.h"

#include <QFontInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {
using AA = TextLabel::AntiAliasing;

class QELTextFieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/OSP-DIN.ttf", "DINSchrift");
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/Inter-Medium.otf", "HelveticaMedium");
    }
    // ratioH is a global that the table test changes; at 1 sizes are unscaled, which the other
    // tests rely on.
    void TearDown() override { DeviceUtils::ratioH = 1; }

    TestStage env{400, 300};
};

// One row of the table: the request (din to leading) followed by the expected results. An empty
// spacing or leading means that the caller gave none, and is expected to come out as 0.
struct FieldCase {
    const char* what;
    bool din;
    double ratio;
    double size;
    std::optional<double> spacing;
    std::optional<double> leading;
    double pixelSize;
    double pixelSpacing;
    double pixelLeading;
    AA antiAliasing;
};

// Helvetica takes no leading here, so a row with din false must leave that column empty. Alignment
// is passed for DIN alone; the Helvetica field is expected to be centred by default.
std::unique_ptr<QELTextField> make(const FieldCase& c) {
    if (c.din)
        return std::make_unique<DINTextField>("Hg", c.size, c.spacing, TextLabel::Align::Center, 0xFFFFFF,
                                              c.leading);
    return std::make_unique<HelveticaTextField>("Hg", c.size, c.spacing);
}
} // namespace

TEST_F(QELTextFieldTest, FacesSizesSpacingsAndAntiAliasingFollowTheRequestedSizeAndTheScreen) {
    // Sizes are multiplied by the ratio, and a result beyond 200 is then cut by a fifth: 120 * 2 =
    // 240 becomes 192. Leading is scaled as well (-5 * 2 = -10), but spacing is not. Anti-aliasing
    // goes by the size before scaling: 48 is still Advanced and 56 is Normal, while 40 on a ratio
    // of 2 stays Advanced although it is drawn at 80.
    const FieldCase cases[] = {
        {"stele title", true, 1, 33, 7, {}, 33, 7, 0, AA::Advanced},
        {"stele caption", true, 1, 18, 4, {}, 18, 4, 0, AA::Advanced},
        {"last text", true, 1, 56, {}, {}, 56, 0, 0, AA::Normal},
        {"other text", true, 1, 30, 1, {}, 30, 1, 0, AA::Advanced},
        {"title: beyond 200, cut by a fifth", true, 1, 275, {}, -57, 220, 0, -57, AA::Normal},
        {"48 is still small text", true, 1, 48, {}, {}, 48, 0, 0, AA::Advanced},
        {"tablet: size and leading scaled, spacing not", true, 2, 12, 3, -5, 24, 3, -10, AA::Advanced},
        {"tablet: scaled beyond 200", true, 2, 120, {}, {}, 192, 0, 0, AA::Normal},
        {"chosen on the requested size, not the scaled one", true, 2, 40, {}, {}, 80, 0, 0, AA::Advanced},
        {"subtitle", false, 1, 25, {}, {}, 25, 0, 0, AA::Advanced},
        {"subtitle on a tablet", false, 1.5, 25, {}, {}, 37.5, 0, 0, AA::Advanced},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the field is built, so that the constructor already sees the scale of this
        // row.
        DeviceUtils::ratioH = c.ratio;
        const auto field = make(c);
        EXPECT_EQ(field->fontFamily(), c.din ? "DINSchrift" : "HelveticaMedium");
        // QFontInfo gives the face that Qt really uses, whereas font() would repeat the requested
        // name even if Qt had replaced it.
        EXPECT_EQ(QFontInfo(field->font()).family(), FontRegistry::familyFor(field->fontFamily()))
            << "drawn with the embedded face";
        EXPECT_DOUBLE_EQ(field->fontSize(), c.pixelSize);
        EXPECT_DOUBLE_EQ(field->letterSpacing(), c.pixelSpacing);
        EXPECT_DOUBLE_EQ(field->leading(), c.pixelLeading);
        EXPECT_EQ(field->antiAliasing(), c.antiAliasing);
        EXPECT_EQ(field->align(), TextLabel::Align::Center);
    }
}

TEST_F(QELTextFieldTest, DefaultsAreTwelvePixelsCentredBlack) {
    const DINTextField din("a");
    const HelveticaTextField helvetica("a");
    // Both pointers are cast to the base so that the braced list has a single element type.
    for (const QELTextField* field :
         {static_cast<const QELTextField*>(&din), static_cast<const QELTextField*>(&helvetica)}) {
        EXPECT_DOUBLE_EQ(field->fontSize(), 12);
        EXPECT_EQ(field->color(), QColor(Qt::black));
        EXPECT_EQ(field->align(), TextLabel::Align::Center);
        EXPECT_DOUBLE_EQ(field->letterSpacing(), 0);
        EXPECT_DOUBLE_EQ(field->wrapWidth(), 0) << "never wraps";
        EXPECT_FALSE(field->mouseEnabled());
        EXPECT_FALSE(field->mouseChildren());
        EXPECT_TRUE(field->cacheAsBitmap());
    }
    EXPECT_EQ(DINTextField("x", 12, {}, TextLabel::Align::Left, 0x123456).color(), QColor(0x123456));
}

TEST_F(QELTextFieldTest, BackslashNBreaksLinesAtConstructionOnlyAndTheBoxFollowsTheText) {
    // The doubled backslash puts two characters in the string, a backslash and an n, not a line
    // break. The constructor turns the pair into a real break.
    DINTextField field("one\\ntwo", 30);
    EXPECT_EQ(field.text(), "one\ntwo");
    EXPECT_EQ(field.numLines(), 2);
    // The box is the measured text plus 10 in each direction, and it has to be measured again
    // after every setText().
    EXPECT_DOUBLE_EQ(field.width(), field.textWidth() + 10);
    EXPECT_DOUBLE_EQ(field.height(), field.textHeight() + 10);
    const double twoLines = field.height();

    // The same characters now stay as they are, so the field drops to one line and its box must
    // shrink.
    field.setText("one\\ntwo");
    EXPECT_EQ(field.numLines(), 1) << "setText keeps the backslash and the n";
    EXPECT_LT(field.height(), twoLines);
    EXPECT_DOUBLE_EQ(field.width(), field.textWidth() + 10);
    EXPECT_DOUBLE_EQ(field.height(), field.textHeight() + 10);
    EXPECT_TRUE(field.cacheAsBitmap());

    // Real line breaks do split the text in setText(), and the box takes the width of the new
    // text.
    field.setText("a\nsecond line\nthird");
    EXPECT_EQ(field.numLines(), 3) << "every line break starts a line";
    EXPECT_DOUBLE_EQ(field.width(), field.textWidth() + 10);
}
