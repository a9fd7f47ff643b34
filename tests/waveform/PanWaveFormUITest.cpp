/*
 * Checks the curve and the labels of a lane in the pan: how far the curve reaches, which stretches
 * are dark, which labels are up and where they sit. The tests make a waveform of 20 s parts, put a
 * lane of 45 s on the stage with its right end at a chosen media time, and compare its samples,
 * labels or rendered pixels with positions worked out from that time. Drawing can add samples to
 * the waveform itself, so counts are taken before the lane is made.
 */
#include "waveform/PanWaveFormUI.h"
#include "PanPageFixture.h"
#include "waveform/SyntheRenderer.h"
#include "waveform/WaveFormUISlice.h"

#include <QGraphicsPathItem>
#include <QPointer>
#include <map>

namespace {
class PanWaveFormUITest : public PanPageFixture {
protected:
    // The darkest grey of the curve in column x of a lane at the top of the stage.
    static int darkestIn(const QImage& image, double x) {
        // Starts at white, which is also the answer for a column the curve doesn't touch. The rows
        // scanned lie around 192, the middle of a lane 384 high.
        int darkest = 255;
        for (int y = 150; y < 235; ++y)
            darkest = std::min(darkest, qGray(image.pixel(int(x), y)));
        return darkest;
    }
    static SyntheRenderer* labelOf(const PanWaveFormUI& lane, const std::shared_ptr<SyntheVO>& synthe) {
        for (SyntheRenderer* label : lane.labels())
            if (label->synthe() == synthe)
                return label;
        return nullptr;
    }
};

TEST_F(PanWaveFormUITest, ASectionOutlastingItsDataGoesOnAtRandomUpToTheWindowsEnd) {
    // Data up to 60 s, a window from 20 s to 80 s.
    auto film = cuedWaveFormOf(3);
    WaveFormPartVO& last = *film->parts.back();
    // Taken before laneOf, because the lane's first drawing already appends samples to this part.
    const size_t samplesOfData = last.points.size();
    PanWaveFormUI* lane = laneOf(film, sectionOf({film}, 60), SECTION_START + 60);

    ASSERT_TRUE(lane->rightSample());
    EXPECT_EQ(lane->rightSample()->part, &last) << "the random samples go to the last part";
    EXPECT_GT(lane->rightSample()->globalTime(), 80 - SAMPLE_STEP);
    EXPECT_LE(lane->rightSample()->globalTime(), 80.0);
    const size_t samplesMade = last.points.size();
    // The gap from 60 to 80 s needs about 166 samples; asking for more than 158, or 19 s of them,
    // leaves a second of slack.
    EXPECT_GT(samplesMade, samplesOfData + size_t(19 / SAMPLE_STEP));
    lane->draw();
    EXPECT_EQ(last.points.size(), samplesMade) << "drawn again, the curve takes the samples it made";

    // The high grey limit lets the light, unheard curve count as dark too.
    const int curveEnd = rightmostDarkColumn(render(), 150, 235, 240, STAGE_W - 1);
    EXPECT_NEAR(curveEnd, PEN_X, 5) << "the curve reaches the right end, not the data's end at x = "
                                    << lane->xOf(60);
}

TEST_F(PanWaveFormUITest, ThePageMarksNoSampleOrPartPlayedWhereverItIsDragged) {
    // Six parts reach 120 s and cover the window from 20 to 80 s; three end at 60 s, so the page
    // must also draw samples made up past the data.
    for (int parts : {6, 3}) {
        auto film = cuedWaveFormOf(parts);
        auto* page = pageOf(sectionOf({film}, 60), VISIBLE);
        // 2400 pixels to the left and then 4800 to the right, so the drag ends well beyond where
        // it began.
        for (int step = 0; step < 40; ++step)
            page->pan(-60);
        for (int step = 0; step < 80; ++step)
            page->pan(60);
        EXPECT_GT(page->x(), 0) << parts << " parts: dragged past the section's start";
        EXPECT_EQ(playedSamples(*film), 0) << parts << " parts";
        EXPECT_EQ(playedParts(*film), 0) << parts << " parts";
        delete page;
    }
}

TEST_F(PanWaveFormUITest, HeardStretchesAreDarkAndTheRestLight) {
    auto film = cuedWaveFormOf(6);
    // The samples from 30 s to 40 s have been heard.
    for (WaveFormPointVO& point : film->parts[1]->points)
        point.played = point.globalTime() >= 30;
    // With its right end at 65 s the lane begins at 20 s, so 25, 35 and 50 s are all on it.
    PanWaveFormUI* lane = laneOf(film, sectionOf({film}, 60), 65);
    const QImage picture = render();
    // The bound lies 80 greys above the colour itself, so that a curve pixel partly blended with
    // the white still passes as dark.
    const int dark = qGray(PanWaveFormUI::PLAYED_COLOR) + 80;
    EXPECT_LT(darkestIn(picture, lane->xOf(35)), dark) << "heard";
    for (double unheard : {25.0, 50.0}) {
        EXPECT_GT(darkestIn(picture, lane->xOf(unheard)), dark) << unheard << " s: not heard";
        // Tells a light curve from an empty white column, which would pass the check above as
        // well.
        EXPECT_LT(darkestIn(picture, lane->xOf(unheard)), 245) << unheard << " s: drawn";
    }
}

TEST_F(PanWaveFormUITest, LabelsComeAndGoWithTheCurveAndStayTwentySecondsPastItsLeftEnd) {
    // A window from 20 s to 140 s.
    auto film = cuedWaveFormOf(8);
    struct Case {
        const char* name;
        std::shared_ptr<SyntheVO> synthe;
        bool shownAt65;
        bool shownAt105;
    };
    auto untitled = addSynthe(*film, 50);
    untitled->title = untitled->firstCaption = "";
    // With the left end at 20 s labels may stay from 0 s on, and at 60 s from 40 s on: 45 stays
    // and 35 goes. The synthe at 10 s is near enough to the first left end, but its part ends at
    // 20 s, where the window begins, so it gets no label.
    const std::vector<Case> cases = {
        {"15 s before the left end at 105 s", addSynthe(*film, 45, 0.5), true, true},
        {"25 s before the left end at 105 s", addSynthe(*film, 35, -0.5), true, false},
        {"after the right end at 65 s", addSynthe(*film, 70), false, true},
        {"without text", untitled, false, false},
        {"in a part before the window", addSynthe(*film, 10), false, false},
    };
    PanWaveFormUI* lane = laneOf(film, sectionOf({film}, 120), 65);
    // Labels that go are deleted: a label put up anew is not the one tracked.
    std::map<std::shared_ptr<SyntheVO>, QPointer<SyntheRenderer>> firstLabels;
    for (const Case& c : cases) {
        EXPECT_EQ(labelOf(*lane, c.synthe) != nullptr, c.shownAt65) << c.name;
        firstLabels[c.synthe] = labelOf(*lane, c.synthe);
    }

    // Moving the curve left brings in later media: 40 s of pixels take the right end from 65 to
    // 105 s and the left end from 20 to 60 s.
    lane->pan(-40 * PIXELS_PER_SECOND);
    ASSERT_NEAR(lane->leftSample()->globalTime(), 60, SAMPLE_STEP);
    for (const Case& c : cases) {
        SyntheRenderer* label = labelOf(*lane, c.synthe);
        EXPECT_EQ(label != nullptr, c.shownAt105) << c.name;
        if (c.shownAt65 && c.shownAt105) {
            EXPECT_EQ(label, firstLabels[c.synthe].data()) << c.name << ": the same label, moved";
        }
    }
}

TEST_F(PanWaveFormUITest, ALabelSitsAtItsPositionOnTheCurveWithoutRaisingItByItsTitle) {
    auto film = cuedWaveFormOf(6);
    struct Case {
        double mediaTime;
        double position;
        double y;
    };
    // The lane is 384 high; a position p lies 384 x p x 0.5 x 0.7 / 4 above the middle.
    const std::vector<Case> cases = {{45, 0.5, 192 - 16.8}, {35, -0.5, 192 + 16.8}, {50, 0, 192}};
    std::vector<std::shared_ptr<SyntheVO>> synthes;
    for (const Case& c : cases)
        synthes.push_back(addSynthe(*film, c.mediaTime, c.position));
    PanWaveFormUI* lane = laneOf(film, sectionOf({film}, 60), 65);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const SyntheRenderer* label = labelOf(*lane, synthes[i]);
        ASSERT_TRUE(label) << c.mediaTime;
        // Maps the label's origin and not its box, so the height of the title has no part in the
        // result.
        const QPointF at = label->mapToItem(lane, QPointF());
        EXPECT_NEAR(at.x(), lane->xOf(c.mediaTime), 1e-9) << c.mediaTime;
        EXPECT_NEAR(at.y(), c.y, 1e-9) << c.mediaTime;
    }
}
} // namespace

namespace {
// Samples closer than any file gives (a rate the reader would refuse) make a drawing of
// a bounded walk and a curve of a few points a pixel, within the lane's reach.
TEST_F(PanWaveFormUITest, ADenseWaveformMakesABoundedWalkAndACurveOfAFewPointsAPixel) {
    auto film = cuedWaveFormOf(3);
    for (const auto& part : film->parts)
        part->fps = 100000;
    WaveFormPartVO& last = *film->parts.back();
    const size_t samplesOfData = last.points.size();
    PanWaveFormUI* lane = laneOf(film, sectionOf({film}, 60), SECTION_START + 60);
    EXPECT_LE(last.points.size() - samplesOfData, size_t(PanWaveFormUI::MAX_SAMPLES_WALKED))
        << "samples made up in one drawing";
    // A pixel of slack on each side keeps rounding at the edges from failing the test.
    const QRectF reach = WaveFormUISlice::reachOf(STAGE_W, STAGE_H / 2.0).adjusted(-1, -1, 1, 1);
    int points = 0;
    for (QGraphicsItem* child : lane->childItems())
        if (const auto* curve = qgraphicsitem_cast<QGraphicsPathItem*>(child)) {
            points += curve->path().elementCount();
            // An empty path is let through by itself, since a rectangle without size is not
            // contained in another one for Qt.
            EXPECT_TRUE(curve->path().isEmpty() ||
                        reach.contains(curve->mapRectToParent(curve->path().boundingRect())));
        }
    // A lane that drew nothing would meet the upper bound, so a lower one is needed as well.
    EXPECT_GT(points, 100);
    // Two path elements for each spacing across the reach, with two spacings more for the ends.
    EXPECT_LE(points, 2 * (reach.width() / PanWaveFormUI::SAMPLE_SPACING + 2));
}
} // namespace
