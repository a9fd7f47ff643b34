/*
 * Exercises the whole documentary screen through its inputs: keys, clicks, pointer moves, resizes,
 * stalls and the passing of time. A test opens the screen, finishes the fake stream's load when it
 * needs a running film, moves to a section and advances the manual clock just short of a limit and
 * then past it. Results are read from the view's parts, the model's current section and the
 * captured log. Loads are not driven by that clock, so tests that need a loaded file or picture
 * call settleLoads as well.
 */
#include "DocScreenFixture.h"
#include "ScenePointer.h"
#include "content/CurtainElementVO.h"
#include "curtain/AbstractAsset.h"
#include "curtain/CurtainUI.h"
#include "curtain/PhotoLoader.h"
#include "media/SubtitleRenderer.h"
#include "media/SubtitlesUI.h"
#include "subtitles_data/SubtitleVO.h"
#include "ui/ConnectionPopUp.h"
#include "ui/FooterUI.h"
#include "ui/LoaderUI.h"
#include "ui/ProgressBarUI.h"
#include "ui/TutorialUI.h"
#include "waveform/WaveFormUI.h"
#include "waveform/WaveFormsContainerUI.h"
#include "waveform_data/WaveFormPartVO.h"

namespace {
using DocViewTest = DocScreenFixture;

TEST_F(DocViewTest, RegistrationStacksTheLayersAndShowsTheFirstSection) {
    openScreen();
    using L = DocView::Layer;
    const std::vector<QGraphicsItem*> bottomToTop = {
        view->layer(L::Video),     view->layer(L::VideoSynthes), view->layer(L::Halo),
        view->layer(L::WaveForms), view->layer(L::Subtitles),    view->layer(L::Loading),
        view->layer(L::PanView),   view->layer(L::Tutorial),     view->layer(L::ConnectionPopUp)};
    // The scene's own stacking order, bottom first, across the containers of the layers.
    const QList<QGraphicsItem*> stacked = test.stage.scene()->items(Qt::AscendingOrder);
    // Comparing neighbours is enough, since the order carries over from pair to pair. The null
    // check is needed because indexOf gives -1 for a missing item, which would pass as lying below
    // the others.
    for (size_t i = 1; i < bottomToTop.size(); ++i) {
        ASSERT_TRUE(bottomToTop[i - 1] && bottomToTop[i]) << i;
        EXPECT_LT(stacked.indexOf(bottomToTop[i - 1]), stacked.indexOf(bottomToTop[i])) << i;
    }
    EXPECT_FALSE(view->layer(L::PanView)->isVisible()) << "the pan view waits for a drag";
    // The first section arrives by the same route as later ones: the end of a section is announced
    // first, although none was on screen yet.
    EXPECT_TRUE(log.containsInOrder(
        {"current section ended", "show next section", "Showing section intro-1", "Page opened: 01_letter"}));
    EXPECT_DOUBLE_EQ(view->footer()->progressBar()->totalDuration(), 49) << "asked for at registration";
    EXPECT_EQ(currentId(), "intro-1");
    EXPECT_EQ(view->activeMedia()->id, "intro");
    EXPECT_EQ(streams.at(0)->source().addressOf(0), Paths::resolve("media/video/INTRO.flv"));
}

TEST_F(DocViewTest, SpacePausesWithTheBackgroundSoundAndResumes) {
    openScreen();
    finishCurrentLoad();
    test.advance(1);
    test.stage.notifyKeyDown(Qt::Key_Space);
    EXPECT_FALSE(view->isPlaying());
    EXPECT_TRUE(currentStream().paused());
    ASSERT_TRUE(backgroundSound());
    EXPECT_EQ(backgroundSound()->url(), Paths::resolve("media/audio/timeline.mp3"));
    EXPECT_EQ(backgroundSound()->repeatCount(), SoundPlayer::FOREVER);
    // The time is kept to show that the film stands still: 2 s of clock must not move it.
    const double pausedAt = currentStream().currentTime();
    test.advance(2);
    EXPECT_DOUBLE_EQ(currentStream().currentTime(), pausedAt);

    test.stage.notifyKeyDown(Qt::Key_Space);
    EXPECT_TRUE(view->isPlaying());
    EXPECT_FALSE(currentStream().paused());
    EXPECT_EQ(backgroundSound(), nullptr);
}

TEST_F(DocViewTest, TheRightArrowGoesOnAndTheEndOfAPartMovesOnByItself) {
    openScreen();
    finishCurrentLoad();
    test.stage.notifyKeyDown(Qt::Key_Right);
    EXPECT_EQ(currentId(), "intro-2");
    // The same film goes on from its second part, to its end cue point at 10 s.
    EXPECT_EQ(view->activeMedia()->id, "intro");
    // 5.5 s reach the cue point at 10 s only if the key moved the film on to its second part.
    // Played from the beginning, it would still be well short of it.
    test.advance(5.5);
    EXPECT_EQ(currentId(), "duo") << log.lines().join("\n").toStdString();
    EXPECT_TRUE(
        log.containsInOrder({"Showing section intro-1", "Showing section intro-2", "Showing section duo"}));
}

TEST_F(DocViewTest, AResizePausesAndPlaysAgainHalfASecondAfterTheLast) {
    openScreen();
    finishCurrentLoad();
    // As the section engine passes the window's size on.
    view->onResize(800, 600);
    EXPECT_FALSE(view->isPlaying());
    test.advance(0.3);
    view->onResize(900, 600);
    // Now 0.7 s after the first resize but 0.4 s after the second, so a resume counted from the
    // first would already have come. Another 0.15 s makes 0.55 s and passes the half second.
    test.advance(0.4);
    EXPECT_FALSE(view->isPlaying()) << "the second resize put the resume off";
    test.advance(0.15);
    EXPECT_TRUE(view->isPlaying());
    EXPECT_FALSE(currentStream().paused());
    EXPECT_EQ(view->connectionPopUp()->pos(),
              QPointF((900 - ConnectionPopUp::popUpWidth()) / 2, (600 - ConnectionPopUp::popUpHeight()) / 2));
}

TEST_F(DocViewTest, ThePointerHidesTwoSecondsAfterItsLastMoveWhilePlayingOnly) {
    openScreen();
    test.advance(1.5);
    test.stage.notifyPointerMove({10, 10});
    // 3.4 s after the opening but 1.9 s after the move, so the pointer is visible only because the
    // move restarted the count. The next 0.2 s takes it past 2 s.
    test.advance(1.9);
    EXPECT_TRUE(view->isCursorVisible());
    test.advance(0.2);
    EXPECT_FALSE(view->isCursorVisible());
    EXPECT_TRUE(test.stage.pointerHidden());

    test.stage.notifyPointerMove({20, 20});
    EXPECT_FALSE(test.stage.pointerHidden());
    test.stage.notifyKeyDown(Qt::Key_Space);
    // Well over the 2 s limit, so it is the pause that keeps the pointer visible and not a count
    // still running.
    test.advance(5);
    EXPECT_TRUE(view->isCursorVisible()) << "paused";
}

TEST_F(DocViewTest, ASoundSectionEndsWithItsSoundAndALoopingOneGoesOnAcrossSections) {
    openScreen();
    goTo("words");
    FakeSoundPlayer* words = sectionSound();
    ASSERT_TRUE(words);
    EXPECT_EQ(words->url(), Paths::resolve("media/audio/WORDS.mp3"));
    EXPECT_EQ(words->repeatCount(), 1);
    EXPECT_TRUE(currentStream().paused()) << "no film in this section";
    test.advance(soundSeconds + 0.1);
    EXPECT_EQ(currentId(), "night");
    FakeSoundPlayer* night = sectionSound();
    ASSERT_TRUE(night);
    EXPECT_EQ(night->repeatCount(), SoundPlayer::FOREVER);
    // With sounds of 6 s this is 18 s, three whole plays of the loop.
    test.advance(soundSeconds * 3);
    EXPECT_EQ(currentId(), "night") << "a looping sound never ends its section";

    test.stage.notifyKeyDown(Qt::Key_Right);
    EXPECT_EQ(currentId(), "night-2");
    EXPECT_EQ(sectionSound(), night) << "the same sound goes on";
    // The count of finished plays survives the change of section; a player started afresh for
    // "night-2" would begin again at 0.
    EXPECT_EQ(night->playsDone(), 3);
    test.stage.notifyKeyDown(Qt::Key_Right);
    EXPECT_EQ(sectionSound(), nullptr);
}

TEST_F(DocViewTest, TheTransitionSoundComesOnceAtItsTimeAndPlayStopsIt) {
    openScreen();
    goTo("words");
    // The transition sound is due 3 s into the section: nothing at 2.9 s, playing at 3.1 s.
    test.advance(2.9);
    EXPECT_EQ(transitionSound(), nullptr);
    test.advance(0.2);
    ASSERT_TRUE(transitionSound());
    EXPECT_EQ(transitionSound()->url(), Paths::resolve("media/audio/chime.mp3"));
    // The first press pauses and the second plays again. It is this return to playing that stops
    // the transition sound, and the further second shows that it does not come back.
    test.stage.notifyKeyDown(Qt::Key_Space);
    test.stage.notifyKeyDown(Qt::Key_Space);
    EXPECT_EQ(transitionSound(), nullptr);
    test.advance(1);
    EXPECT_EQ(transitionSound(), nullptr) << "once a section";
}

TEST_F(DocViewTest, TheEndingFadeRunsOnceWhenTheRemainingTimeFallsBelowItsLength) {
    openScreen();
    goTo("words");
    EXPECT_DOUBLE_EQ(view->endingFadeStart(), 2);
    // Hidden without a fade, so that full opacity at the end can come only from the ending fade.
    view->halo()->hide(0);
    // The sound lasts 6 s and the fade 2 s, so the fade is due once 4 s have passed: not yet at
    // 3.9 s, but at 4.1 s. The line is counted again later because the remaining time stays below
    // 2 s until the end.
    test.advance(3.9);
    EXPECT_FALSE(log.contains("Ending fade"));
    test.advance(0.2);
    EXPECT_EQ(log.lines().count("Ending fade"), 1);
    test.advance(1);
    EXPECT_DOUBLE_EQ(view->halo()->opacity(), 1) << "the halo comes up over the fade-out's second";
    EXPECT_EQ(log.lines().count("Ending fade"), 1);
}

TEST_F(DocViewTest, SubtitlesFollowTheFilmAtTheBottomForASingleStream) {
    openScreen();
    finishCurrentLoad();
    // The subtitles must have been loaded before the clock moves, or there would be no text to
    // find at 1.5 s.
    test.settleLoads();
    test.advance(1.5);
    const auto& shown = view->subtitlesView()->currentSubtitle();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "La lettre est sur la table.");
    const QGraphicsItem* renderer = view->subtitlesView()->currentRenderer();
    // The stage is 768 high and y grows downwards, so a value above 384 is in the lower half.
    EXPECT_GT(renderer->y(), 768 / 2);
    test.advance(3);
    EXPECT_EQ(view->subtitlesView()->currentSubtitle(), nullptr);
}

TEST_F(DocViewTest, TheSkipButtonShowsOnTheIntroductionAndLeadsToTheThirdSection) {
    openScreen();
    // Run from both parts of the introduction to show that the target is fixed: from "intro-1" the
    // button passes over "intro-2", from "intro-2" it goes to the same place.
    for (const QString from : {"intro-1", "intro-2"}) {
        showSection(from);
        ASSERT_TRUE(view->subtitlesView()->skipButton()) << from.toStdString();
        view->skipIntroduction();
        EXPECT_EQ(currentId(), "duo") << from.toStdString();
        EXPECT_EQ(view->subtitlesView()->skipButton(), nullptr) << from.toStdString();
    }
}

TEST_F(DocViewTest, AClickOnTheScreenEndsOnlyASectionThatEndsByHand) {
    struct Case {
        const char* section;
        bool connected;
        const char* after;
    };
    openScreen();
    // Words ends by itself, the last section by hand but it shows waveforms.
    for (const Case& c : {Case{"words", true, "words"}, Case{"last", true, "last"},
                          Case{"night-2", false, "night-2"}, Case{"night-2", true, "last"}}) {
        // Each case jumps to its own section first, so it does not depend on where the case before
        // it ended.
        showSection(c.section);
        // The offline case turns on useRTMP, which the fixture had turned off, along with dropping
        // the connection. These two settings are what separates the two "night-2" cases, of which
        // only the connected one moves on.
        Options::useRTMP = !c.connected;
        Connectivity::setConnected(c.connected);
        ScenePointer(*test.stage.scene()).click({300, 300});
        // The model's section: after the last one it has none, and the screen keeps showing it.
        ASSERT_TRUE(model->currentSection()) << c.section;
        EXPECT_EQ(model->currentSection()->id, c.after) << c.section << (c.connected ? "" : ", offline");
    }
}

TEST_F(DocViewTest, AClickInASectionThatGoesOnByItselfShowsItsNextPhoto) {
    openScreen();
    showSection("night");
    ASSERT_TRUE(view->curtain()->current());
    EXPECT_EQ(view->curtain()->current()->data()->id, "hall");
    // The same click that ends "night-2" is used here to turn from "hall" to "yard"; the section
    // must stay the same.
    ScenePointer(*test.stage.scene()).click({300, 300});
    EXPECT_EQ(view->curtain()->current()->data()->id, "yard");
    EXPECT_EQ(currentId(), "night");
}

TEST_F(DocViewTest, BufferingBringsUpTheLoaderAndTheBackgroundSoundUntilThePictureMovesAgain) {
    openScreen();
    finishCurrentLoad();
    test.advance(1);
    currentStream().setStalled(true);
    // Long enough for the stall to count as a lasting wait and for the indicator to fade in fully,
    // hence an opacity of exactly 1.
    test.advance(0.8);
    EXPECT_TRUE(backgroundSound());
    EXPECT_DOUBLE_EQ(view->loadingView()->opacity(), 1);
    currentStream().setStalled(false);
    // The loop stops in the same call that ends the stall, with no clock advance between; the
    // indicator is given half a second to fade out.
    EXPECT_EQ(backgroundSound(), nullptr);
    test.advance(0.5);
    EXPECT_DOUBLE_EQ(view->loadingView()->opacity(), 0);
}
} // namespace

namespace {
TEST_F(DocViewTest, TheDoubleWaveformTutorialComesOnceInTheFirstSectionThatPlaysLongEnough) {
    using T = WaveFormTutorialTriggers;
    openScreen();
    goTo("duo");
    finishCurrentLoad();
    EXPECT_EQ(view->tutorialTriggers().firstDoubleWaveFormAppeared(), T::NOW);
    test.advance(1);
    test.stage.notifyKeyDown(Qt::Key_Right);
    // Leaving after 1 s withdraws the request: the trigger goes from NOW back to NOT_YET, so a
    // later section can ask again.
    EXPECT_EQ(view->tutorialTriggers().firstDoubleWaveFormAppeared(), T::NOT_YET) << "left too soon";

    // Both visits last long enough for the tutorial, so the count of 1 afterwards shows that the
    // second visit did not start it again.
    for (int visit = 0; visit < 2; ++visit) {
        showSection("duo");
        test.advance(2.5);
        // Its picture arrives and shows.
        test.settleLoads();
        test.advance(0.1);
        showSection("words");
    }
    EXPECT_EQ(log.lines().count("Double Waveform Started Tutorial"), 1);
    EXPECT_EQ(view->tutorialTriggers().firstDoubleWaveFormAppeared(), T::APPEARED);
    EXPECT_FALSE(log.contains("Single Waveform Tutorial"));
}
} // namespace

namespace {
// "duo" asks for its tutorial while something it would cover stays on screen: the
// tutorial must not come up later over a section that has no curves.
TEST_F(DocViewTest, ATutorialStillWaitingWhenItsSectionEndsIsTakenAwayAndComesInTheNextThatSuitsIt) {
    using T = WaveFormTutorialTriggers;
    openScreen();
    bool covered = true;
    // Standing in for the real overlap test, this keeps the tutorial waiting. The flag is captured
    // by reference, so changing the local variable later lifts the obstacle.
    view->tutorial()->covers = [&covered](const QRectF&) {
        return covered;
    };
    goTo("duo");
    finishCurrentLoad();
    test.advance(2.5);
    test.settleLoads();
    test.advance(0.1);
    ASSERT_TRUE(view->tutorial()->pending());
    showSection("words");
    // The obstacle goes only after the section has been left. A request still waiting would now
    // come up over "words", and the second that follows gives it time to do so.
    covered = false;
    test.advance(1);
    EXPECT_EQ(view->tutorial()->current(), nullptr) << "over a section without curves";
    // Being withdrawn does not count as having appeared, which is why the return to "duo" below
    // can still bring the tutorial.
    EXPECT_EQ(view->tutorialTriggers().firstDoubleWaveFormAppeared(), T::NOT_YET);

    showSection("duo");
    test.advance(2.5);
    test.settleLoads();
    test.advance(0.1);
    ASSERT_NE(view->tutorial()->current(), nullptr);
    EXPECT_FALSE(view->tutorial()->pending());
    EXPECT_EQ(view->tutorialTriggers().firstDoubleWaveFormAppeared(), T::APPEARED);
}

TEST_F(DocViewTest, TheArrowKeysSwitchStreamsAndBackWithinTheWindow) {
    // The built-in window: 3 s.
    openScreen();
    goTo("duo");
    finishCurrentLoad();
    test.advance(1);
    WaveFormsContainerUI* container = view->waveFormsContainer();
    ASSERT_EQ(container->currentWaveFormIndex(), 1) << "the lower stream plays";

    test.stage.notifyKeyDown(Qt::Key_Up);
    EXPECT_EQ(view->activeMedia()->id, "upper");
    // The active media changes with the key press; the load of the stream switched to is finished
    // before its lane is checked.
    finishCurrentLoad();
    EXPECT_EQ(container->currentWaveFormIndex(), 0);
    // 1 s is inside the 3 s window, so the opposite key counts as switching back and not as a
    // second switch forward, as the log shows below.
    test.advance(1);
    test.stage.notifyKeyDown(Qt::Key_Down);
    EXPECT_EQ(view->activeMedia()->id, "lower");
    EXPECT_TRUE(
        log.containsInOrder({"switch active video forward", "switching back", "switch active video back"}));

    // The window closes: the lane left takes a random curve.
    test.advance(3.1);
    EXPECT_TRUE(log.contains("switch timer complete"));
    // Lane 0 is the upper one, left by the switch back. It keeps its curve while the window is
    // open, since the viewer could still return to it.
    EXPECT_TRUE(container->lane(0)->currentPart()->isRandom);
}
} // namespace
