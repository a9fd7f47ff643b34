/*
 * Steps a LoaderUI through simulated time and checks when its spinner can be seen, how it fades
 * and where it sits. The first showing waits and then pops in at full opacity, while later ones
 * fade in after a delay. Because of that difference, the buffering cases build a fresh Spinner
 * each, so that every case is a first showing.
 */
#include "ui/LoaderUI.h"
#include "TestStage.h"
#include "engine/display/ContentLoader.h"
#include "engine/io/Paths.h"
#include "ui/FooterAsset.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// The spinner over the shipped assets, on a 1024 x 768 stage of its own.
struct Spinner {
    Spinner() {
        // The install folder is set before the loader is made, so that its asset is found in the
        // source tree; the destructor clears this setting again.
        Paths::setInstallDir(QStringLiteral(QEL_SOURCE_DIR));
        loader = new LoaderUI(1024, 768);
        ts.stage.root()->addChild(loader);
        ts.settleLoads();
    }
    ~Spinner() { Paths::setInstallDir({}); }

    // Whether the spinner can be seen: the layer and the indicator shown, and not transparent.
    bool seen() const {
        return loader->isVisible() && loader->indicator()->isVisible() && loader->opacity() > 0;
    }

    TestStage ts;
    LoaderUI* loader = nullptr;
};

struct LoaderUITest : ::testing::Test, Spinner {};

TEST_F(LoaderUITest, AShortFirstBufferingShowsNothingALongOnePopsInAtFullOpacity) {
    struct Case {
        double buffering;
        bool everSeen;
    };
    // The first spinner comes up after about 0.75 seconds, so 0.7 is just too short and 2 is long
    // enough.
    for (const Case& c : {Case{0.5, false}, Case{0.7, false}, Case{2, true}}) {
        Spinner fresh;
        fresh.loader->show();
        bool everSeen = false;
        // At 60 frames a second, 0.7 seconds are 42 steps; rounding keeps a floating-point product
        // just under a whole number from losing a frame.
        for (long frame = std::lround(c.buffering * 60); frame > 0; --frame) {
            fresh.ts.driver.step();
            everSeen = everSeen || fresh.seen();
        }
        fresh.loader->hide();
        // One more second after hiding catches a spinner that would come up late, after the
        // buffering has ended.
        for (int frame = 0; frame < 60; ++frame) {
            fresh.ts.driver.step();
            everSeen = everSeen || fresh.seen();
        }
        EXPECT_EQ(everSeen, c.everSeen) << c.buffering;
        EXPECT_DOUBLE_EQ(fresh.loader->opacity(), 0) << c.buffering;
    }
}

TEST_F(LoaderUITest, TheFirstSpinnerAppearsAfterDelayAndFadeThenLaterOnesFadeIn) {
    loader->show();
    ts.advance(0.74);
    EXPECT_FALSE(seen()) << "invisible until the first fade has ended";
    // The checks at 0.74 and 0.76 seconds enclose the moment of appearance, which is the 0.25
    // seconds of delay plus the 0.5 of the fade.
    ts.advance(0.02);
    EXPECT_TRUE(seen());
    EXPECT_DOUBLE_EQ(loader->opacity(), 1);
    loader->hide();
    ts.advance(0.25);
    EXPECT_GT(loader->opacity(), 0);
    EXPECT_LT(loader->opacity(), 1);
    ts.advance(0.26);
    EXPECT_DOUBLE_EQ(loader->opacity(), 0);
    EXPECT_TRUE(loader->isVisible()) << "hiding fades, it does not hide the layer";

    loader->show();
    ts.advance(0.25);
    EXPECT_DOUBLE_EQ(loader->opacity(), 0) << "the delay";
    // Half a second after show(), the delay is over and half of the fade has run; an ease-out is
    // past the middle by then.
    ts.advance(0.25);
    EXPECT_GT(loader->opacity(), 0.5) << "halfway through an ease-out";
    ts.advance(0.26);
    EXPECT_DOUBLE_EQ(loader->opacity(), 1);
}

TEST_F(LoaderUITest, TheSpinnerStaysCentredWhenTheStageChanges) {
    loader->show();
    ts.advance(1);
    for (const QSizeF size : {QSizeF(1024, 768), QSizeF(1920, 1080), QSizeF(640, 960)}) {
        loader->onResize(size.width(), size.height());
        const QRectF box = loader->indicator()->mapRectToScene(QRectF(0, 0, 16, 16));
        EXPECT_DOUBLE_EQ(box.center().x(), size.width() / 2) << size.width();
        EXPECT_DOUBLE_EQ(box.center().y(), size.height() / 2) << size.width();
    }
    EXPECT_NE(loader->indicator()->loader()->content(), nullptr) << "the shipped spinner loaded";
    // The last size tried was 640 x 960, so the layout goes back to the stage's own size before
    // the picture is taken.
    loader->onResize(1024, 768);
    const QImage shot = ts.stage.render();
    int drawn = 0;
    // These are the 16 x 16 pixels around the centre (512, 384), compared with the corner pixel as
    // background. More than 16 of the 256 must differ, which leaves room for a spinner that is
    // mostly transparent.
    for (int y = 376; y < 392; ++y)
        for (int x = 504; x < 520; ++x)
            drawn += shot.pixel(x, y) != shot.pixel(0, 0);
    EXPECT_GT(drawn, 16) << "the spinner is drawn in the middle";
}
} // namespace
