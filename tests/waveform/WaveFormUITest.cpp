#include "LaneFixture.h"
#include "ScenePointer.h"
#include "waveform/SyntheRenderer.h"
#include "waveform/WaveFormUISlice.h"
#include "waveform_data/SyntheVO.h"

#include <QGraphicsBlurEffect>
#include <limits>
#include <map>

namespace {
using WaveFormUITest = LaneFixture;

// The lane's pen stands 100 pixels left of its right edge: x = 924 on this stage.
constexpr int PEN_X = 1024 - 100;

TEST_F(WaveFormUITest, ASampleScrollsLeftAtTwentyPixelsASecondAndReachesTheLeftEdgeAfterTheVisibleDuration) {
    // One full-scale sample (an even one, drawn above the line) at 2.88 s of a flat curve.
    WaveFormUI* lane = makeLane(waveFormOf(1, 60, 0, {24}));
    lane->play(0);
    lane->setBuffering(false);
    // x = 924 x (1 - age / 45): 20.53 pixels a second; 45 s old at the left edge.
    for (const double age : {7.0, 17.0, 45.0}) {
        // Goes to the moment when the spike has the wanted age, whatever time has passed: 9.88,
        // 19.88 and 47.88 s.
        test.advance(2.88 + age - test.driver.now());
        const QImage picture = render();
        // The rows stop at 180, above the flat curve at 192, so the spike alone can be found. It
        // is expected at x = 780.3, 574.9 and 0.
        const int spike = rightmostDarkColumn(picture, 0, 180, 160, PEN_X);
        EXPECT_NEAR(spike, 924 * (1 - age / 45), 2.5) << age << " s old";
    }
}

TEST_F(WaveFormUITest, AFullScaleSampleSwingsAboveThenBelowTheCentreLine) {
    WaveFormUI* lane = makeLane(waveFormOf(1, 60, 25));
    lane->play(0);
    lane->setBuffering(false);
    test.advance(5);
    // 0.0875 x 384 = 33.6 pixels either side of the centre line at 192.
    const QImage picture = render();
    // Start crossed over, so that any dark row found replaces them.
    int top = STAGE_H, bottom = 0;
    // 200 columns at about 2.46 pixels a sample hold some 80 samples, enough for many swings to
    // either side.
    for (int x = 700; x < 900; ++x) {
        const auto rows = darkRows(picture, x);
        if (rows.empty())
            continue;
        top = std::min(top, rows.front());
        bottom = std::max(bottom, rows.back());
    }
    EXPECT_NEAR(top, 192 - 33.6, 1.5);
    EXPECT_NEAR(bottom, 192 + 33.6, 1.5);
    // The first argument gives the side, 1 above and -1 below the line; this checks the
    // calculation itself, free of the stroke's smoothing.
    EXPECT_NEAR(lane->yOf(1, *lane->currentPart(), 0), 192 - 33.6, 1e-9);
    EXPECT_NEAR(lane->yOf(-1, *lane->currentPart(), 0), 192 + 33.6, 1e-9);
}

TEST_F(WaveFormUITest, TheOtherStreamsLaneDrawsALightHairlineBlurredOnDesktopsOnly) {
    for (const bool mobile : {false, true}) {
        DeviceUtils::setMobileOverride(mobile);
        WaveFormUI* lane = makeLane(waveFormOf(2, 20, 25));
        lane->playRandom(nullptr);
        lane->setBuffering(false);
        test.advance(4);
        ASSERT_FALSE(lane->slices().empty());
        EXPECT_FALSE(lane->active);
        EXPECT_EQ(lane->slices().back()->color, WaveFormUI::INACTIVE_COLOR);
        EXPECT_EQ(lane->slices().back()->thickness, 0u) << "a hairline";
        const QImage picture = render();
        int darkest = 255;
        for (int x = 800; x < PEN_X; ++x)
            for (int y = 100; y < 300; ++y)
                darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        EXPECT_GE(darkest, qGray(WaveFormUI::INACTIVE_COLOR) - 8) << "never darker than its colour";
        EXPECT_LT(darkest, 250) << "drawn";

        lane->setBlur(true);
        EXPECT_EQ(lane->opacity(), mobile ? 1 : WaveFormUI::BLURRED_ALPHA);
        EXPECT_EQ(dynamic_cast<QGraphicsBlurEffect*>(lane->slices().back()->graphicsEffect()) != nullptr,
                  !mobile);

        // Blurred, the curve goes on into canvases of a second each, every one blurred.
        test.advance(3);
        if (!mobile) {
            EXPECT_GE(lane->slices().size(), 4u);
        }
        for (const WaveFormUISlice* slice : lane->slices())
            EXPECT_EQ(slice->graphicsEffect() != nullptr, !mobile);
        const QImage blurred = render();
        int darkestSinceBlur = 255;
        for (int x = PEN_X - 40; x < PEN_X - 15; ++x)
            for (int y = 100; y < 300; ++y)
                darkestSinceBlur = std::min(darkestSinceBlur, qGray(blurred.pixel(x, y)));
        EXPECT_LT(darkestSinceBlur, 250) << "what was drawn since the blur shows";
        delete lane;
    }
}

TEST_F(WaveFormUITest, ANewPartBeginsANewCanvasJoinedByALightSegment) {
    // A flat first part, a second one at full scale: the joint climbs 33.6 pixels.
    auto waveForm = waveFormOf(2, 20, 0);
    // Changed before the lane is made, so that it never sees the second part flat.
    for (auto& point : waveForm->parts[1]->points)
        point.value = 25;
    WaveFormUI* lane = makeLane(waveForm);
    lane->play(0);
    lane->setBuffering(false);
    test.advance(10);
    ASSERT_EQ(lane->slices().size(), 1u);
    // Well before the first part's 20 s are over: the new canvas follows from the change of part,
    // not from reaching its end.
    lane->play(1);
    test.advance(1);
    ASSERT_EQ(lane->slices().size(), 2u);
    // The joint runs from the last sample of the first part, at the pen 1 s ago, to
    // the second part's first sample at the same moment: a light stroke at x = 903.5.
    const QImage picture = render();
    // One second to the left of the pen: 924 - 20.53 = 903.47, cut to 903.
    const int x = int(PEN_X - 924.0 / 45);
    int lightOnly = 0;
    // Between the top of the swing at 158.4 and the flat line at 192, leaving out both ends, where
    // the dark curves themselves may touch the column.
    for (int y = 160; y < 190; ++y) {
        const int grey = qGray(picture.pixel(x, y));
        EXPECT_GT(grey, qGray(WaveFormUI::ACTIVE_COLOR) + 40) << y << ": the joint is not drawn dark";
        // Counts the rows that are darker than the white ground; the check above bounds the same
        // pixels from the other side, so together they ask for a light stroke.
        lightOnly += grey < 245;
    }
    EXPECT_GT(lightOnly, 10) << "the joint is drawn";
}

TEST_F(WaveFormUITest, BufferingAndAPauseOfTheDocumentHoldTheCurveWithoutAJump) {
    WaveFormUI* lane = makeLane(waveFormOf(1, 60, 25));
    lane->play(0);
    test.advance(2);
    // Two seconds have passed, but the lane may have moved by one frame of 1/60 s at most.
    EXPECT_LE(lane->currentTime(), 1 / 60.0) << "the lane waits for the stream to play";
    lane->setBuffering(false);
    test.advance(3);
    EXPECT_NEAR(lane->currentTime(), 3, 0.02);
    // The canvas position is kept to show that the picture stands still too, not just the time.
    const double canvasX = lane->slices().front()->x();

    lane->setBuffering(true);
    test.advance(4);
    EXPECT_NEAR(lane->currentTime(), 3, 0.02);
    EXPECT_DOUBLE_EQ(lane->slices().front()->x(), canvasX);
    lane->setBuffering(false);
    // Of the 5 s since the 3 s mark, the 4 s of buffering must not count.
    test.advance(1);
    EXPECT_NEAR(lane->currentTime(), 4, 0.02) << "no jump after buffering";

    screen.playing = false;
    lane->pauseDrawing();
    // A play arriving during the pause must not set the curve going: the lane asks the document
    // screen and stays paused.
    lane->play(0);
    EXPECT_EQ(lane->state(), WaveFormUI::State::Paused) << "the document is paused";
    test.advance(5);
    // Set before resumeDrawing, so that the lane finds the document playing when it resumes.
    screen.playing = true;
    lane->resumeDrawing();
    EXPECT_EQ(lane->state(), WaveFormUI::State::Playing);
    test.advance(1);
    // 3 + 1 + 1 s of drawing; the 5 s of the pause are left out.
    EXPECT_NEAR(lane->currentTime(), 5, 0.02) << "no jump after the pause";
}

// Two wide labels put up at the pen, half a second apart: the first moved left inside
// the stage, the second above it. Drawn again after a resize of the same size, each must
// stand where it stood, not where the curve's point alone would put it.
TEST_F(WaveFormUITest, LabelsDrawnAgainAfterAResizeStandWhereTheyStood) {
    auto waveForm = waveFormOf(1, 60, 0);
    for (double time : {1.0, 1.5}) {
        auto synthe =
            std::make_shared<SyntheVO>("Odile Farrand", "glassblower and storyteller", "", time, 0, 0);
        synthe->part = waveForm->parts[0].get();
        waveForm->parts[0]->synthes.push_back(synthe);
    }
    WaveFormUI* lane = makeLane(waveForm);
    lane->play(0);
    lane->setBuffering(false);
    test.advance(6);
    const auto boxes = [lane] {
        std::map<double, QRectF> found;
        for (const WaveFormUISlice* slice : lane->slices())
            for (QGraphicsItem* child : slice->canvas()->childItems())
                if (auto* label = dynamic_cast<SyntheRenderer*>(child))
                    found[label->synthe()->time] = label->mapRectToScene(label->childrenBoundingRect());
        return found;
    };
    const std::map<double, QRectF> before = boxes();
    ASSERT_EQ(before.size(), 2u);
    // The first label's point has scrolled 5 s (100 pixels) left of the pen.
    ASSERT_LT(before.at(1.0).x(), PEN_X - 100) << "moved in from the stage's edge";
    ASSERT_LT(before.at(1.5).y(), before.at(1.0).y()) << "the second above the first";

    lane->onResize(STAGE_W, STAGE_H / 2);
    const std::map<double, QRectF> after = boxes();
    ASSERT_EQ(after.size(), 2u);
    for (const auto& [time, box] : before) {
        EXPECT_NEAR(after.at(time).x(), box.x(), 1) << time;
        EXPECT_NEAR(after.at(time).y(), box.y(), 1) << time;
    }
}

TEST_F(WaveFormUITest, AClickOnASyntheLabelSendsSyntheClickedOnceWhileConnected) {
    auto waveForm = waveFormOf(1, 60, 0);
    auto synthe = std::make_shared<SyntheVO>("Odile Farrand", "glassblower", "", 1, 0, 0);
    // A plain pointer back to the part, set by hand here because the synthe is added to a finished
    // waveform.
    synthe->part = waveForm->parts[0].get();
    waveForm->parts[0]->synthes.push_back(synthe);
    WaveFormUI* lane = makeLane(waveForm);
    lane->play(0);
    lane->setBuffering(false);
    test.advance(3);
    // The label is the canvas's single child item, which makes front() below the right one.
    ASSERT_EQ(lane->slices().back()->canvas()->childItems().size(), 1);
    auto* label = dynamic_cast<SyntheRenderer*>(lane->slices().back()->canvas()->childItems().front());
    ASSERT_TRUE(label);
    // Taken in scene coordinates where the label stands now. The clock is not advanced afterwards,
    // so the same point serves for the second click.
    const QPointF onLabel = label->mapToScene(label->childrenBoundingRect().center());

    ScenePointer pointer(*test.stage.scene());
    pointer.click(onLabel);
    // The signal carries one value, the action, unpacked below; its entries must be the very
    // objects given to the lane.
    ASSERT_EQ(actions.count(), 1u);
    const auto& [clicked] = actions.last();
    EXPECT_EQ(clicked->type, ActionSgnlVO::SYNTHE_CLICKED.name());
    EXPECT_EQ(clicked->entryAs<std::shared_ptr<SyntheVO>>("synthe"), synthe);
    EXPECT_EQ(clicked->entryAs<std::shared_ptr<DocumentSectionVO>>("section"), section);

    // The lane counts as offline here with streaming on and the connection gone. Both are global
    // and are undone by the fixture's destructor.
    Options::useRTMP = true;
    Connectivity::setConnected(false);
    pointer.click(onLabel);
    EXPECT_EQ(actions.count(), 1u) << "offline";
}
} // namespace

namespace {
TEST_F(WaveFormUITest, PartsWithoutSamplesOrFullScaleAndSynthesWithoutCaptionsStillDraw) {
    struct Case {
        const char* name;
        // Changes a good part before a lane sees it.
        std::function<void(WaveFormPartVO&)> spoil;
        // Whether the curve is expected to lie on the centre line instead of swinging.
        bool flat;
    };
    const std::vector<Case> cases = {
        {"no samples: a random curve",
         [](WaveFormPartVO& part) {
             part.points.clear();
             // Cleared along with the samples, so that neither still refers to one that is gone.
             part.firstPoint = part.lastPoint = nullptr;
         },
         false},
        {"a full scale of 0: the centre line", [](WaveFormPartVO& part) { part.maxValue = 0; }, true},
        {"a synthe with a title alone",
         [](WaveFormPartVO& part) {
             auto synthe = std::make_shared<SyntheVO>("Saint-Aurel", "", "", 0.5, 0, 0.5);
             synthe->part = &part;
             part.synthes.push_back(synthe);
         },
         false},
    };
    for (const Case& c : cases) {
        // 20 of 25 makes a swing of about 27 pixels either side, far above the 4 rows asked for
        // below when a case leaves the samples as they are.
        auto waveForm = waveFormOf(1, 30, 20);
        WaveFormPartVO& part = *waveForm->parts[0];
        c.spoil(part);
        WaveFormUI* lane = makeLane(waveForm);
        lane->play(0);
        lane->setBuffering(false);
        test.advance(3);
        const QImage picture = render();
        int top = STAGE_H, bottom = 0;
        // The last 44 columns before the pen were drawn within about 2.1 s, so 3 s of play have
        // filled them.
        for (int x = 880; x < PEN_X; ++x)
            for (int y : darkRows(picture, x)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        // top and bottom start crossed and stay so if no dark pixel is found, which makes this the
        // check that something was drawn.
        ASSERT_LE(top, bottom) << c.name << ": nothing drawn";
        if (c.flat)
            EXPECT_LE(bottom - top, 3) << c.name << ": one smoothed line";
        else
            EXPECT_GT(bottom - top, 4) << c.name;
        // Removed so that the next case's picture holds its own curve alone.
        delete lane;
    }
}
} // namespace

namespace {
// The readers keep the scale and the rates to what a documentary uses; the lane holds on
// its own whatever it is given: a frame draws a bounded number of samples, and the
// canvases stay within a few stages, where an unchecked scale once made a canvas (and
// its blur) millions of pixels wide and an unchecked rate a canvas of millions of points.
TEST_F(WaveFormUITest, AnyScaleOrRateKeepsEachFramesWorkAndTheCanvasesWithinAFewStages) {
    struct Case {
        const char* name;
        double visibleDuration;
        int fps;
        bool blurred;
    };
    const Case cases[] = {
        {"a microsecond across the screen", 0.000001, 25, false},
        {"a microsecond across the screen, blurred", 0.000001, 25, true},
        {"a hundredth of a second, blurred", 0.01, 25, true},
        {"a tenth of a second, blurred", 0.1, 25, true},
        {"100000 frames a second", 45, 100000, false},
        {"the largest rate, blurred", 45, std::numeric_limits<int>::max(), true},
    };
    const QRectF reach = WaveFormUISlice::reachOf(STAGE_W, STAGE_H / 2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options::waveformVisibleDuration = c.visibleDuration;
        const auto waveForm = waveFormOf(1, 60, 20);
        WaveFormPartVO& part = *waveForm->parts[0];
        part.fps = c.fps;
        WaveFormUI* lane = makeLane(waveForm);
        lane->setBlur(c.blurred);
        lane->play(0);
        lane->setBuffering(false);
        for (int frame = 0; frame < 180 && !HasFailure(); ++frame) {
            const size_t samples = part.points.size();
            test.advance(1.0 / 60);
            EXPECT_LE(part.points.size() - samples, size_t(WaveFormUI::MAX_SAMPLES_PER_FRAME))
                << "frame " << frame << ": samples made up";
            double area = 0;
            for (const WaveFormUISlice* slice : lane->slices()) {
                const QRectF drawn = slice->childrenBoundingRect();
                area += drawn.width() * drawn.height();
                EXPECT_LE(drawn.width(), 2 * reach.width()) << "frame " << frame;
                EXPECT_LE(drawn.height(), reach.height() + 2) << "frame " << frame;
                EXPECT_LE(slice->pointCount(),
                          WaveFormUISlice::MAX_POINTS + WaveFormUI::MAX_SAMPLES_PER_FRAME)
                    << "frame " << frame;
            }
            EXPECT_LE(area, 4.0 * STAGE_W * STAGE_H)
                << "frame " << frame << ", " << lane->slices().size() << " canvases";
        }
        delete lane;
    }
}
} // namespace
