/*
 * Plays pointer and key presses into an open document screen and checks when the pan view opens,
 * how its strip moves and where playback goes on once it closes. A gesture is a press, one or more
 * moves, time passed by test.advance and a release; the outcome is read from the view, its pan
 * view and the log. Opening the pan view pauses playback; play(), a click on a page, Escape, Enter
 * or a seek to a known section closes it.
 */
#include "doc/PanGesture.h"
#include "DocScreenFixture.h"
#include "ScenePointer.h"
#include "content/DocumentSectionVO.h"
#include "ui/FooterUI.h"
#include "ui/ProgressBarUI.h"
#include "waveform/PanAsset.h"
#include "waveform/PanUI.h"

namespace {
// The screen on the sound section "words" (65 s of sound), the pan speed at 1 and the
// deceleration at a tenth, the pointer in the middle of the picture.
class PanGestureTest : public DocScreenFixture {
protected:
    PanGestureTest() {
        soundSeconds = 65;
        Options::panSpeed = 1;
        Options::panDeceleration = 0.1;
        openScreen();
        showSection("words");
        test.advance(1);
        pointer.moveTo(start);
        // Cleared last, so that a test's log checks do not see the messages of opening the screen.
        log.clear();
    }

    // A press at the start, a move by dx held for `hold` seconds, and the release there.
    void drag(double dx, double hold = 0.2, bool release = true) {
        pointer.press(start);
        pointer.moveTo(start + QPointF(dx, 0));
        test.advance(hold);
        if (release)
            pointer.release(start + QPointF(dx, 0));
    }

    // A press at the start, then `dx` pixels more at every frame for `frames` frames, and
    // the release where the pointer stands.
    void sweep(double dx, int frames) {
        QPointF at = start;
        pointer.press(at);
        for (int frame = 0; frame < frames; ++frame) {
            // Ten frames of -60 px carry the pointer from x = 500 to -100 in a sixth of a second.
            // It moves up to the last frame, so the strip still has speed at the release.
            at += QPointF(dx, 0);
            pointer.moveTo(at);
            test.advance(1.0 / 60);
        }
        pointer.release(at);
    }

    double leftEdgeTime() const { return view->panView()->panTime(); }

    const QPointF start{500, 300};
    ScenePointer pointer{*test.stage.scene()};
};

TEST_F(PanGestureTest, ADragOpensThePanViewOnlyPastTheOpeningSpeed) {
    // The speed needed lies between 100 and 130 px of a drag held for 0.2 s, and the sign of dx
    // makes no difference.
    const std::vector<std::pair<double, bool>> cases{
        {60, false}, {100, false}, {-100, false}, {130, true}, {-130, true}};
    for (const auto& [dx, opens] : cases) {
        log.clear();
        drag(dx);
        EXPECT_EQ(view->isPanViewOpen(), opens) << dx;
        EXPECT_EQ(view->isPlaying(), !opens) << dx;
        EXPECT_EQ(log.contains("Panning started"), opens) << dx;
        EXPECT_EQ(log.contains("Page opened: navigation"), opens) << dx;
        // Playing closes the view again, so that the next case starts from a playing screen.
        view->play();
        EXPECT_FALSE(view->isPanViewOpen());
    }
}

TEST_F(PanGestureTest, AfterTheReleaseTheStripGlidesSlowerEachFrameThenStaysOpen) {
    sweep(-60, 10);
    std::vector<double> times{leftEdgeTime()};
    for (int frame = 0; frame < 80; ++frame) {
        test.advance(1.0 / 60);
        times.push_back(leftEdgeTime());
    }
    // Each frame's step is the one before times 1 - panDeceleration, here 0.9: a first step of 1 s
    // would be followed by 0.9 s, then 0.81 s.
    const double first = times[1] - times[0];
    const double second = times[2] - times[1];
    ASSERT_GT(first, 0) << "a drag to the left runs on towards later times";
    EXPECT_NEAR(second / first, 0.9, 1e-6);
    // Exact equality, not nearness: if the glide only shrank and never ended, the last step would
    // still be 0.9^79 of the first, about 0.02 %.
    EXPECT_EQ(times.back(), times[times.size() - 2]) << "it has stopped";
    EXPECT_TRUE(view->isPanViewOpen());
}

TEST_F(PanGestureTest, APressAndReleaseWithoutADragGoesToThePageAndADragDoesNot) {
    sweep(-60, 10);
    test.advance(3);
    ASSERT_TRUE(view->isPanViewOpen());
    // Once more over the open view: a drag leaves it open, a click goes to the page.
    drag(-30, 0.3);
    EXPECT_TRUE(view->isPanViewOpen());
    EXPECT_EQ(currentId(), "words");
    // A page of another section is needed, for a click on one of "words" would leave the current
    // id as it was and prove nothing.
    const auto next = std::find_if(view->panView()->pages().begin(), view->panView()->pages().end(),
                                   [](const PanAsset* page) { return page->section()->id != "words"; });
    ASSERT_NE(next, view->panView()->pages().end());
    const QString target = (*next)->section()->id;
    // The point is 100 px into the page but kept 10 px inside a stage 1024 px wide: a page at x =
    // -250 would give -150, and the click goes to 10 instead.
    const QPointF onIt(std::clamp((*next)->x() + 100, 10.0, 1014.0), 300);
    pointer.moveTo(onIt);
    log.clear();
    pointer.click(onIt);
    EXPECT_FALSE(view->isPanViewOpen());
    EXPECT_TRUE(view->isPlaying());
    EXPECT_EQ(currentId(), target);
    EXPECT_TRUE(log.contains("Showing section " + target));
}

TEST_F(PanGestureTest, APressOverTheFooterNeitherPansNorClicks) {
    const QPointF overFooter(500, 768 - 10);
    pointer.moveTo(overFooter);
    ASSERT_TRUE(view->footer()->mouseIsOver());
    pointer.press(overFooter);
    // 400 px is far past what opens the view from the picture, so it is the place of the press
    // that keeps it shut.
    pointer.moveTo(overFooter + QPointF(-400, 0));
    test.advance(0.5);
    pointer.release(overFooter + QPointF(-400, 0));
    EXPECT_FALSE(view->isPanViewOpen());
    EXPECT_EQ(currentId(), "words");
}

TEST_F(PanGestureTest, ADragOverAnOpenPanelIsThePanelsNotThePanViews) {
    view->showAbout();
    sweep(-60, 10);
    EXPECT_FALSE(view->isPanViewOpen());
}

TEST_F(PanGestureTest, TheProgressBarFollowsThePanViewsTime) {
    drag(-300, 0.5);
    test.advance(1);
    EXPECT_DOUBLE_EQ(view->footer()->progressBar()->cursorTime(), leftEdgeTime());
    EXPECT_GT(leftEdgeTime(), view->currentSection()->globalStartTime);
}

TEST_F(PanGestureTest, SeekingToASectionById) {
    drag(-200, 0.5);
    ASSERT_TRUE(view->isPanViewOpen());
    EXPECT_FALSE(view->seekToSectionWithId("nowhere"));
    EXPECT_TRUE(view->isPanViewOpen()) << "an unknown id changes nothing";
    log.clear();
    EXPECT_TRUE(view->seekToSectionWithId("words"));
    EXPECT_FALSE(view->isPanViewOpen());
    EXPECT_FALSE(log.contains("Showing section words")) << "the current section goes on";
    EXPECT_TRUE(view->seekToSectionWithId("night-2"));
    EXPECT_EQ(currentId(), "night-2");
}

// Left out: fully transparent through their container, their own opacity untouched.
TEST_F(PanGestureTest, TheLayersBeneathAreLeftOutWhileTheFadedInViewCoversThemAndBackAtItsClose) {
    using L = DocView::Layer;
    const std::vector<L> beneath{L::Video,   L::VideoSynthes, L::Halo,   L::WaveForms,
                                 L::Curtain, L::Subtitles,    L::Loading};
    const auto drawnAsTheyAre = [this](L slot) {
        const QGraphicsItem* layer = view->layer(slot);
        // effectiveOpacity multiplies an item's own opacity by those of its parents, so the two
        // are equal while the containers are opaque. A layer whose own opacity is 0 passes as
        // well.
        return layer->effectiveOpacity() == layer->opacity();
    };
    test.stage.notifyKeyDown(Qt::Key_PageDown);
    test.advance(1.0 / 60);
    ASSERT_TRUE(view->isPanViewOpen());
    EXPECT_FALSE(view->panView()->coversStage());
    EXPECT_TRUE(drawnAsTheyAre(L::Video)) << "the backdrop is fading in over them";
    test.advance(PanUI::BACKDROP_FADE);
    ASSERT_TRUE(view->panView()->coversStage());
    // A layer that is itself visible shows that the zero below comes from its container.
    EXPECT_GT(view->layer(L::Video)->opacity(), 0);
    for (L slot : beneath)
        EXPECT_EQ(view->layer(slot)->effectiveOpacity(), 0) << int(slot);
    for (L slot : {L::PanView, L::Footer})
        EXPECT_TRUE(drawnAsTheyAre(slot)) << int(slot);
    test.stage.notifyKeyDown(Qt::Key_Escape);
    ASSERT_FALSE(view->isPanViewOpen());
    test.advance(1.0 / 60);
    for (L slot : beneath)
        EXPECT_TRUE(drawnAsTheyAre(slot)) << int(slot) << " as the backdrop fades out";
}

TEST_F(PanGestureTest, PageKeysMoveAPageAtATimeAndEscapeGoesOnWhereItWas) {
    const double playedBefore = view->currentTime();
    test.stage.notifyKeyDown(Qt::Key_PageDown);
    ASSERT_TRUE(view->isPanViewOpen());
    test.advance(2);
    // The model's current section stays "words" while the keys browse, so the pages are counted
    // from it: one down, two down, then one again.
    EXPECT_NEAR(leftEdgeTime(), model->currentSection()->next->globalStartTime, 1e-9);
    test.stage.notifyKeyDown(Qt::Key_PageDown);
    test.advance(2);
    EXPECT_NEAR(leftEdgeTime(), model->currentSection()->next->next->globalStartTime, 1e-9);
    test.stage.notifyKeyDown(Qt::Key_PageUp);
    test.advance(2);
    EXPECT_NEAR(leftEdgeTime(), model->currentSection()->next->globalStartTime, 1e-9);
    test.stage.notifyKeyDown(Qt::Key_Escape);
    EXPECT_FALSE(view->isPanViewOpen());
    EXPECT_TRUE(view->isPlaying());
    EXPECT_EQ(currentId(), "words");
    // Escape resumes at the time where playback was paused, not at the page browsed to.
    EXPECT_NEAR(view->currentTime(), playedBefore, 0.05);
}

TEST_F(PanGestureTest, HomeAndEndGoToTheFirstAndLastPagesAndEnterGoesToTheMiddleOne) {
    test.stage.notifyKeyDown(Qt::Key_End);
    test.advance(3);
    const PanAsset* last = view->panView()->pageAt(0);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->section()->id, "last");
    EXPECT_EQ(last->x(), 0);
    test.stage.notifyKeyDown(Qt::Key_Home);
    test.advance(3);
    ASSERT_TRUE(view->panView()->pageAt(0));
    EXPECT_EQ(view->panView()->pageAt(0)->section()->id, "intro-1");
    EXPECT_EQ(leftEdgeTime(), 0);
    // Enter takes the page in the middle of the stage, which at the very start of the strip is
    // still intro-1, the page at the left edge.
    test.stage.notifyKeyDown(Qt::Key_Return);
    EXPECT_FALSE(view->isPanViewOpen());
    EXPECT_EQ(currentId(), "intro-1");
}

TEST_F(PanGestureTest, TheProgressBarTutorialComesOnce) {
    view->showProgressBarTutorial();
    EXPECT_TRUE(log.contains("showProgressBarTutorial"));
    log.clear();
    view->showProgressBarTutorial();
    EXPECT_FALSE(log.contains("showProgressBarTutorial"));
}
} // namespace
