/*
 * Takes a pan page, the draggable view of a section's curves, through opening, dragging, label
 * clicks and label focus. A page opens at a time counted from the section's start, which a cue
 * point of its last film turns into a media time for both lanes. A drag then goes either to the
 * curves or to the page: at the left edge the curves scroll as long as the section has more to
 * show, otherwise the page slides. Clicks and focus find a label in the lanes and hand back a
 * function that sends the seek, so it can run after the page is gone.
 */
#include "waveform/WaveFormPanAsset.h"
#include "PanPageFixture.h"
#include "ScenePointer.h"

#include <QCursor>

namespace {
// A section of 60 s from media time 20 (its window runs to 80) in a film whose data goes
// on to 120 s.
class WaveFormPanAssetTest : public PanPageFixture {
protected:
    // Lies well short of the film's 120 s, so a curve drawn past the section's end shows up in the
    // checks.
    static constexpr double WINDOW_END = SECTION_START + 60;

    // Both ends are read from lane 1, where a section's only waveform is drawn. The sample
    // pointers are null until something is drawn, so check for that before calling these.
    double rightEnd(const WaveFormPanAsset& page) const { return page.lane(1)->rightSample()->globalTime(); }
    double leftEnd(const WaveFormPanAsset& page) const { return page.lane(1)->leftSample()->globalTime(); }
    QPointF onLabel(const SyntheRenderer& label) const {
        return label.mapToScene(label.childrenBoundingRect().center());
    }

    // Must stay declared before the section below, which is built from it: members are initialised
    // in order of declaration.
    std::shared_ptr<WaveFormVO> film = cuedWaveFormOf(6);
    std::shared_ptr<DocumentSectionVO> shown = sectionOf({film}, 60);
};

TEST_F(WaveFormPanAssetTest, OpensWithTheCurveEndingAtTheTimeGivenIntoTheSection) {
    struct Case {
        const char* name;
        double time;
        double left;
        double right;
    };
    // The curve covers the VISIBLE (45) seconds before the time given, cut at the section's start.
    // Time 60 is media time 80 and shows 35 to 80; time 30 is media time 50, which would reach
    // back to 5 and so begins at 20.
    for (const Case& c : {Case{"the next section's page: its first screen", VISIBLE, SECTION_START, 65},
                          Case{"where playback stood, early in the section", 30, SECTION_START, 50},
                          Case{"the previous section's page: its end", 60, 35, WINDOW_END}}) {
        auto* page = new WaveFormPanAsset(shown, STAGE_W, STAGE_H, c.time, 0, cmdActionSgnl);
        // Samples are drawn only once the page is in a scene, so the same check is repeated after
        // addChild.
        EXPECT_EQ(page->lane(1)->rightSample(), nullptr) << c.name << ": nothing drawn off the display";
        test.stage.root()->addChild(page);
        ASSERT_TRUE(page->lane(1)->rightSample()) << c.name;
        EXPECT_NEAR(leftEnd(*page), c.left, 0.121) << c.name;
        EXPECT_NEAR(rightEnd(*page), c.right, 0.121) << c.name;
        EXPECT_NEAR(page->lane(1)->xOf(rightEnd(*page)), PEN_X, 1e-9) << c.name;
        delete page;
    }
}

TEST_F(WaveFormPanAssetTest, TheSectionStartIsItsStartCuePointInTheLastFilmWithAWaveform) {
    auto later = cuedWaveFormOf(6);
    // Changes this film's own cue point; the other film keeps 20, so an answer of 40 can only come
    // from the last film in the list.
    later->cuePointsMap->at("p1")->time = 40;
    auto uncued = waveFormOf(6, PART_SECONDS, 10);
    struct Case {
        const char* name;
        std::shared_ptr<DocumentSectionVO> section;
        double start;
    };
    // A start that cannot be found counts as 0, and the lanes then open at 10 s. With the later
    // film they open at 40 + 10 = 50 s.
    for (const Case& c : {Case{"found", sectionOf({film}, 60), SECTION_START},
                          Case{"the last film decides", sectionOf({film, later}, 60), 40},
                          Case{"not in the cue-point file", sectionOf({film}, 60, "X9"), 0},
                          Case{"cue points not read", sectionOf({uncued}, 60), 0}}) {
        WaveFormPanAsset page(c.section, STAGE_W, STAGE_H, 10, 0, cmdActionSgnl);
        EXPECT_DOUBLE_EQ(page.sectionStart(), c.start) << c.name;
        EXPECT_DOUBLE_EQ(page.lane(1)->time(), c.start + 10) << c.name << ": the lanes open at a media time";
    }
}

TEST_F(WaveFormPanAssetTest, HoldsAtTheLeftEdgeWhileTheCurvesScrollToTheSectionsEndAndOnlyThenSlides) {
    constexpr double STEP = -60;
    WaveFormPanAsset* page = pageOf(shown, VISIBLE, 100);
    const double opening = page->lane(1)->time();

    page->pan(STEP);
    EXPECT_DOUBLE_EQ(page->x(), 40);
    // From 40 a full step would end at -20. The page stops at 0, and the 20 pixels left over must
    // not reach the curves.
    page->pan(STEP);
    EXPECT_DOUBLE_EQ(page->x(), 0) << "the page stops at the edge";
    EXPECT_DOUBLE_EQ(page->lane(1)->time(), opening) << "the rest of the step is dropped";

    int scrolls = 0;
    // The cap on the count lets a page that never slides fail the checks below instead of looping
    // forever.
    for (double before = page->lane(1)->time(); page->x() == 0 && scrolls < 100; ++scrolls) {
        page->pan(STEP);
        // The step that starts the slide moves the page and not the curves, so it must not reach
        // the scroll checks.
        if (page->x() != 0)
            break;
        // PEN_X pixels of drag are worth the 45 visible seconds. This holds for the last scroll
        // too: it is a full step, not one trimmed to the section's end.
        EXPECT_NEAR(page->lane(1)->time() - before, -STEP / PEN_X * VISIBLE, 1e-9);
        EXPECT_DOUBLE_EQ(page->lane(0)->time(), page->lane(1)->time()) << "both lanes scroll together";
        // While the curves scroll, panTime is the section time at the left end of the visible
        // span: 0 with the lane at 65 s, 15 with it at 80 s.
        EXPECT_NEAR(page->panTime, page->lane(1)->time() - VISIBLE - SECTION_START, 1e-9);
        EXPECT_LE(rightEnd(*page), WINDOW_END);
        before = page->lane(1)->time();
    }
    EXPECT_GT(scrolls, 3) << "the curves scrolled from 65 s to 80 s";
    EXPECT_DOUBLE_EQ(page->x(), STEP) << "the page slides once the curves reached the end";
    EXPECT_NEAR(rightEnd(*page), WINDOW_END, 1e-9);

    const double curveEnd = page->lane(1)->time();
    const double slidingFrom = page->panTime;
    page->pan(STEP);
    EXPECT_DOUBLE_EQ(page->x(), 2 * STEP);
    EXPECT_DOUBLE_EQ(page->lane(1)->time(), curveEnd) << "the curves stay while the page slides";
    // A slide is measured against the whole stage: STAGE_W pixels are worth 45 s, where a scroll
    // needs PEN_X pixels for as much.
    EXPECT_NEAR(page->panTime - slidingFrom, -STEP / STAGE_W * VISIBLE, 1e-9);
}

TEST_F(WaveFormPanAssetTest, AStepAcrossTheLeftEdgeStopsThePageThereAndIsDroppedBeyond) {
    struct Case {
        const char* name;
        double time;
        double x;
        double deltaX;
        double endX;
        bool curvesMove;
    };
    // At the edge, the lane's time decides who takes the drag. Time 50 puts the lane at 70 s, its
    // left end at 25, so 5 s of the section are left to go back to and the curves move. Time 40
    // puts it at 60 s with the section's start already in view, so the page slides by the full
    // 100.
    for (const Case& c : {
             // -30 + 100 would be 70, but the page halts at 0 and the other 70 pixels are lost.
             // From -130 the same drag ends at -30, short of the edge, and counts in full.
             Case{"partly off the left, dragged right", 50, -30, 100, 0, false},
             Case{"further off the left, dragged right", 50, -130, 100, -30, false},
             Case{"arriving from the right", 50, 40, -100, 0, false},
             Case{"further right, arriving", 50, 140, -100, 40, false},
             Case{"at the edge, dragged right, the curves go back", 50, 0, 100, 0, true},
             Case{"at the edge, the section's start on the curve, dragged right", 40, 0, 100, 100, false},
             Case{"off the left at the section's end, dragged further left", 60, -30, -100, -130, false},
         }) {
        WaveFormPanAsset* page = pageOf(shown, c.time, c.x);
        const double time = page->lane(1)->time();
        page->pan(c.deltaX);
        EXPECT_DOUBLE_EQ(page->x(), c.endX) << c.name;
        // The comparison is exact on purpose: a step taken by the page must leave the lane's time
        // untouched.
        EXPECT_EQ(page->lane(1)->time() != time, c.curvesMove) << c.name;
        delete page;
    }
}

TEST_F(WaveFormPanAssetTest, LanesStandAsInPlaybackAndASectionWithoutWaveformsPansAsAPlainPage) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<WaveFormVO>> waveForms;
        double upperY;
        bool upperDraws;
        bool lowerDraws;
    };
    const double lowerY = STAGE_H / 2.0 - WaveFormPanAsset::PADDING;
    // A lone waveform goes to lane 1, and the empty lane 0 then stands at the same height. With no
    // waveform at all, lane 0 keeps its place at the top.
    for (const Case& c : {Case{"none", {}, WaveFormPanAsset::PADDING, false, false},
                          Case{"one, in the lower lane", {film}, lowerY, false, true},
                          Case{"two", {film, cuedWaveFormOf(6)}, WaveFormPanAsset::PADDING, true, true}}) {
        WaveFormPanAsset* page = pageOf(sectionOf(c.waveForms, 60), 50);
        EXPECT_DOUBLE_EQ(page->lane(0)->y(), c.upperY) << c.name;
        EXPECT_DOUBLE_EQ(page->lane(1)->y(), lowerY) << c.name;
        EXPECT_EQ(page->lane(0)->rightSample() != nullptr, c.upperDraws) << c.name;
        EXPECT_EQ(page->lane(1)->rightSample() != nullptr, c.lowerDraws) << c.name;
        page->onResize(STAGE_W, 600);
        EXPECT_DOUBLE_EQ(page->lane(1)->y(), 300 - WaveFormPanAsset::PADDING) << c.name << ": placed again";
        // Opened at 50, the lane is at 70 s with 10 s still to scroll, so a drawn curve takes the
        // drag and the page stays at 0. Without a curve there is nothing to scroll and the page
        // moves all 50 pixels.
        page->pan(-50);
        EXPECT_DOUBLE_EQ(page->x(), c.lowerDraws ? 0 : -50) << c.name;
        delete page;
    }
}

TEST_F(WaveFormPanAssetTest, AClickOnALabelSeeksItsSyntheOnceTheViewHasClosedWhileConnected) {
    struct Case {
        const char* name;
        bool connectedWhenClicked;
        bool connectedWhenRun;
        bool sent;
    };
    Options::useRTMP = true;
    const auto synthe = addSynthe(*film, 40);
    for (const Case& c : {Case{"connected", true, true, true}, Case{"offline", false, false, false},
                          Case{"offline by the time it runs", true, false, false},
                          Case{"connected again by the time it runs", false, true, true}}) {
        actions.clear();
        WaveFormPanAsset* page = pageOf(shown, VISIBLE);
        ASSERT_EQ(page->lane(1)->labels().size(), 1u) << c.name;
        const SyntheRenderer& label = *page->lane(1)->labels().front();
        ScenePointer pointer(*test.stage.scene());
        // The click also leaves the pointer resting on the label, which the two UnderMouse calls
        // below depend on.
        pointer.click(onLabel(label));
        EXPECT_EQ(actions.count(), 0u) << c.name << ": the label takes no click itself";

        // The connection counts when the seek runs, not when the label is clicked: offline, the
        // page still returns a function, and that one sends its action if the connection is back
        // by then.
        Connectivity::setConnected(c.connectedWhenClicked);
        EXPECT_TRUE(page->canClickUnderMouse()) << c.name;
        const std::function<void()> seek = page->clickUnderMouse();
        ASSERT_TRUE(seek) << c.name;
        // Deleting the page first shows that the seek keeps hold of the synthe and section itself.
        // The label reference points into this page and must not be used from here on.
        delete page;
        Connectivity::setConnected(c.connectedWhenRun);
        seek();
        ASSERT_EQ(actions.count(), c.sent ? 1u : 0u) << c.name;
        if (!c.sent)
            continue;
        const auto& [action] = actions.last();
        EXPECT_EQ(action->type, ActionSgnlVO::SYNTHE_CLICKED.name()) << c.name;
        EXPECT_EQ(action->entryAs<std::shared_ptr<SyntheVO>>("synthe"), synthe) << c.name;
        EXPECT_EQ(action->entryAs<std::shared_ptr<DocumentSectionVO>>("section"), shown) << c.name;
    }
}

TEST_F(WaveFormPanAssetTest, OnlyALabelTakesAClickAndShowsTheHand) {
    addSynthe(*film, 40);
    WaveFormPanAsset* page = pageOf(shown, VISIBLE);
    const SyntheRenderer& label = *page->lane(1)->labels().front();
    ScenePointer pointer(*test.stage.scene());
    pointer.moveTo({10, 10});
    EXPECT_FALSE(page->canClickUnderMouse());
    EXPECT_FALSE(page->clickUnderMouse());
    // Half the height down from the centre is the bottom of the drawn label; 20 pixels further is
    // outside the drawing but still has to count as the label.
    pointer.moveTo(onLabel(label) + QPointF(0, label.childrenBoundingRect().height() / 2 + 20));
    EXPECT_TRUE(page->canClickUnderMouse()) << "the label's wider area";
    // The hand has to come from the label, since a cursor set on the page would show over empty
    // parts of it too.
    EXPECT_FALSE(page->hasCursor());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(WaveFormPanAssetTest, TheFocusGoesThroughTheLabelsOnScreenFromLeftToRight) {
    auto upper = cuedWaveFormOf(6);
    // The times alternate between the lanes, 30 and 50 in the lower and 40 in the upper, so going
    // through one lane after the other would give the wrong order.
    const auto first = addSynthe(*film, 30);
    const auto second = addSynthe(*upper, 40);
    const auto third = addSynthe(*film, 50);
    WaveFormPanAsset* page = pageOf(sectionOf({upper, film}, 60), VISIBLE);
    EXPECT_FALSE(page->activateFocusedLabel()) << "no label in focus";

    for (const auto& expected : {first, second, third}) {
        ASSERT_TRUE(page->focusNextLabel());
        ASSERT_TRUE(page->focusedLabel());
        EXPECT_EQ(page->focusedLabel()->synthe(), expected);
        // Counted over both lanes, so a ring left behind on the previous label would make it 2.
        int ringed = 0;
        for (const PanWaveFormUI* lane : {page->lane(0), page->lane(1)})
            for (const SyntheRenderer* label : lane->labels())
                ringed += label->focused();
        EXPECT_EQ(ringed, 1);
    }
    // Calling an empty std::function throws, so this relies on the loop having left the focus on
    // the third label.
    page->activateFocusedLabel()();
    ASSERT_EQ(actions.count(), 1u);
    EXPECT_EQ(std::get<0>(actions.last())->entryAs<std::shared_ptr<SyntheVO>>("synthe"), third);

    EXPECT_FALSE(page->focusNextLabel()) << "past the last label the focus leaves the page";
    EXPECT_FALSE(page->focusedLabel());
    EXPECT_FALSE(page->lane(1)->labels().back()->focused());
    // Once it has left the page, the focus starts again at the leftmost label, the front one of
    // lane 1 checked below.
    ASSERT_TRUE(page->focusNextLabel());
    page->clearFocus();
    EXPECT_FALSE(page->focusedLabel());
    EXPECT_FALSE(page->lane(1)->labels().front()->focused());
}
} // namespace
