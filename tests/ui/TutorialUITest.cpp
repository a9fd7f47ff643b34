/*
 * Checks the layer that shows one current tutorial picture over the stage. A tutorial waits for
 * its picture and for any text it would cover, fades in over 2 s, clears itself at 6 s and leaves
 * the layer after a 0.5 s fade. current() is null from the moment of clearing, while numChildren()
 * still counts a tutorial that is fading out. The tests therefore advance time by hand and read
 * both.
 */
#include "ui/TutorialUI.h"
#include "ChromeFixture.h"
#include "LogCapture.h"
#include "engine/display/ContentLoader.h"
#include "ui/TutorialRenderer.h"

namespace {
const QString FIRST = QStringLiteral("assets/help/tutorial-1_l10n.png");
const QString SECOND = QStringLiteral("assets/help/tutorial-2_l10n.png");

struct TutorialUITest : ::testing::Test, ChromeFixture {
    TutorialUITest() { layer = add(new TutorialUI(1024, 768)); }
    // Shows a tutorial and lets its picture arrive.
    TutorialRenderer* showArrived(const QString& path) {
        layer->showTutorial(path);
        // current() is set before the picture arrives, so the pointer can be kept here and
        // followed after the layer has let go of it.
        TutorialRenderer* shown = layer->current();
        ts.settleLoads();
        return shown;
    }

    TutorialUI* layer = nullptr;
};

TEST_F(TutorialUITest, ATutorialFadesInOverTwoSecondsStaysAndClearsItselfSixSecondsAfterItsPicture) {
    TutorialRenderer* tutorial = showArrived(FIRST);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->picture()->path().toStdString(), "assets/help/tutorial-1_en.png")
        << "in the language";
    struct Moment {
        double at;
        double minOpacity, maxOpacity;
    };
    double now = 0;
    for (const Moment& m : {Moment{0.5, 0.1, 0.9}, Moment{1.99, 0.9, 1}, Moment{2, 1, 1}, Moment{5.99, 1, 1},
                            Moment{6.25, 0.01, 0.99}}) {
        // The moments count from the picture's arrival while advance() takes a step, hence the
        // difference. 6.25 falls in the middle of the fade-out from 6 to 6.5.
        ts.advance(m.at - now);
        now = m.at;
        EXPECT_GE(tutorial->opacity(), m.minOpacity) << m.at;
        EXPECT_LE(tutorial->opacity(), m.maxOpacity) << m.at;
    }
    EXPECT_EQ(layer->current(), nullptr) << "cleared at 6 s";
    ts.advance(0.26);
    EXPECT_EQ(layer->numChildren(), 0) << "gone from the layer 0.5 s later";
}

// While it would cover a text of the screen's, a tutorial waits; its six seconds start
// when it begins to show.
TEST_F(TutorialUITest, ATutorialWaitsWhileItWouldCoverATextAndThenShowsItsFullTime) {
    bool textShown = true;
    QRectF asked;
    layer->covers = [&](const QRectF& box) {
        asked = box;
        return textShown;
    };
    TutorialRenderer* tutorial = showArrived(FIRST);
    ts.advance(3);
    EXPECT_EQ(tutorial->opacity(), 0) << "waiting";
    EXPECT_TRUE(asked.contains(QPointF(512, 384))) << "asked for its box in the middle of the stage";
    textShown = false;
    ts.advance(2.1);
    EXPECT_EQ(tutorial->opacity(), 1);
    // 2.1 + 3.8 = 5.9 s since it began to show, just short of its end; the next 0.2 crosses 6.
    ts.advance(3.8);
    EXPECT_EQ(layer->current(), tutorial) << "six seconds from when it showed, not from its picture";
    ts.advance(0.2);
    EXPECT_EQ(layer->current(), nullptr);

    textShown = true;
    TutorialRenderer* waiting = showArrived(SECOND);
    layer->clear();
    textShown = false;
    ts.advance(0.3);
    EXPECT_EQ(waiting->opacity(), 0) << "cleared while it waited, it never shows";
    ts.advance(0.3);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(TutorialUITest, ATutorialAskedForWhileAnotherShowsReplacesItWithoutWaitingForItsFade) {
    TutorialRenderer* first = showArrived(FIRST);
    ts.advance(3);
    layer->showTutorial(SECOND);
    TutorialRenderer* second = layer->current();
    ASSERT_NE(second, first);
    EXPECT_DOUBLE_EQ(second->opacity(), 0) << "waits for its picture";
    ts.advance(0.25);
    EXPECT_GT(first->opacity(), 0);
    EXPECT_LT(first->opacity(), 1);
    ts.settleLoads();
    // This 0.25 and the later 0.26 s together pass the first one's 0.5 s fade. For the second,
    // 0.26 + 1.75 = 2.01 s from its picture completes the fade-in.
    ts.advance(0.26);
    EXPECT_EQ(layer->numChildren(), 1) << "the first is gone after its 0.5 s";
    EXPECT_GT(second->opacity(), 0);
    EXPECT_LT(second->opacity(), 1);
    ts.advance(1.75);
    EXPECT_DOUBLE_EQ(second->opacity(), 1) << "2 s after its picture";
}

TEST_F(TutorialUITest, ClearingFadesOutFromWhereTheFadeInWasAndTakesTheLaterClearanceAlong) {
    TutorialRenderer* tutorial = showArrived(FIRST);
    ts.advance(1);
    const double reached = tutorial->opacity();
    ASSERT_GT(reached, 0.3);
    layer->clear();
    ts.driver.step();
    EXPECT_LT(tutorial->opacity(), reached) << "fading out from its current opacity";
    ts.advance(0.5);
    EXPECT_EQ(layer->numChildren(), 0);
    TutorialRenderer* next = showArrived(SECOND);
    // The first one's six seconds would have run out about 4.5 s into the second's showing, so a
    // leftover clearance would be caught at 5.5 s. The second's own is due at 6.
    ts.advance(5.5);
    EXPECT_EQ(layer->current(), next) << "the first one's clearance went with it";
    EXPECT_DOUBLE_EQ(next->opacity(), 1);
}

TEST_F(TutorialUITest, ATutorialIsCentredScaledByTheRatioAndCentredAgainOnAResize) {
    // Set before the tutorial is made. The scaled box is 750 x 270, which puts it at (137, 249),
    // and after the resize at (585, 405).
    DeviceUtils::ratioH = 1.5;
    TutorialRenderer* tutorial = showArrived(FIRST);
    EXPECT_DOUBLE_EQ(tutorial->width(), 750) << "500 x 180 scaled by 1.5";
    EXPECT_EQ(tutorial->pos(), QPointF((1024 - 750) / 2.0, (768 - 270) / 2.0));
    layer->onResize(1920, 1080);
    EXPECT_EQ(tutorial->pos(), QPointF((1920 - 750) / 2.0, (1080 - 270) / 2.0));
}

TEST_F(TutorialUITest, ATutorialClearedBeforeItsPictureArrivesNeverShows) {
    layer->showTutorial(FIRST);
    TutorialRenderer* early = layer->current();
    layer->clear();
    // The picture comes in after the clear and must not start the fade-in of a tutorial already on
    // its way out.
    ts.settleLoads();
    ts.advance(0.2);
    EXPECT_DOUBLE_EQ(early->opacity(), 0);
    ts.advance(0.4);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(TutorialUITest, AMissingPictureOrAMissingEntryShowsNothingAndIsLogged) {
    LogCapture log;
    TutorialRenderer* missing = showArrived("assets/help/none_l10n.png");
    EXPECT_TRUE(log.contains("Error: assets/help/none_en.png")) << log.lines().join("\n").toStdString();
    ts.advance(3);
    EXPECT_DOUBLE_EQ(missing->opacity(), 0);
    // An empty path still clears the tutorial before it, which had stayed in the layer unseen, and
    // puts nothing in its place.
    layer->showTutorial("");
    EXPECT_TRUE(log.contains("Error: no picture is given for this tutorial"));
    EXPECT_EQ(layer->current(), nullptr);
    ts.advance(0.5);
    EXPECT_EQ(layer->numChildren(), 0) << "the missing one went at the next clear";
}
} // namespace
