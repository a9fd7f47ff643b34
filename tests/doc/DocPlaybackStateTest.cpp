// When the background loop plays and when playback resumes, as the viewer's pause, a
// stall of the stream and a panel's closing cross one another.
#include "DocScreenFixture.h"
#include "doc/PlaybackState.h"
#include "ui/PanelUI.h"

namespace {
using DocPlaybackStateTest = DocScreenFixture;

class LoopWhilePausedOrStalled : public DocScreenFixture, public ::testing::WithParamInterface<bool> {};

// The parameter: whether the stall ends before the viewer plays again.
TEST_P(LoopWhilePausedOrStalled, TheLoopPlaysUntilPlaybackRunsAndNoStallIsLeft) {
    const bool stallEndsFirst = GetParam();
    openScreen();
    finishCurrentLoad();
    test.advance(1);
    currentStream().setStalled(true);
    test.stage.notifyKeyDown(Qt::Key_Space);
    ASSERT_FALSE(view->isPlaying());
    ASSERT_TRUE(backgroundSound());
    if (stallEndsFirst) {
        currentStream().setStalled(false);
        EXPECT_TRUE(backgroundSound()) << "still paused: the loop goes on";
        test.stage.notifyKeyDown(Qt::Key_Space);
    } else {
        test.stage.notifyKeyDown(Qt::Key_Space);
        EXPECT_TRUE(backgroundSound()) << "still stalled: the loop goes on";
        currentStream().setStalled(false);
    }
    EXPECT_EQ(backgroundSound(), nullptr) << "playing and not stalled: no loop";
}

INSTANTIATE_TEST_SUITE_P(Orders, LoopWhilePausedOrStalled, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "StallEndsWhilePaused" : "PlayWhileStalled";
                         });

// A film's open and a seek wait a few frames for the first picture: the loop does not
// start and stop for them. A wait that lasts brings it in with the buffering indicator.
TEST_F(DocPlaybackStateTest, AShortWaitStartsNoLoopAndALongOneStartsItWithTheIndicator) {
    openScreen();
    finishCurrentLoad();
    test.advance(1);
    currentStream().setStalled(true);
    test.advance(0.1);
    EXPECT_EQ(backgroundSound(), nullptr) << "a wait of 0.1 s";
    currentStream().setStalled(false);
    test.advance(1);
    EXPECT_EQ(backgroundSound(), nullptr);
    currentStream().setStalled(true);
    test.advance(PlaybackState::LOOP_AFTER_WAITING - 0.05);
    EXPECT_EQ(backgroundSound(), nullptr);
    test.advance(0.1);
    ASSERT_TRUE(backgroundSound()) << "the wait lasts";
    currentStream().setStalled(false);
    EXPECT_EQ(backgroundSound(), nullptr);
}

TEST_F(DocPlaybackStateTest, AResizeWhileAPanelFadesOutResumesPlayback) {
    openScreen();
    finishCurrentLoad();
    view->showHelp();
    test.advance(1);
    view->help()->close();
    ASSERT_TRUE(view->isPlaying());
    test.advance(0.05);
    ASSERT_GT(view->help()->opacity(), 0) << "the panel still fades out";
    view->onResize(900, 600);
    test.advance(0.6);
    EXPECT_TRUE(view->isPlaying()) << "a closed panel does not hold the resume back";
}
} // namespace

namespace {
// A pause finds the loop's player made already: none is started in the frame that
// pauses, and the next one is made a second after the loop closes.
TEST(DocSoundsTest, TheLoopsPlayerIsMadeAheadOfEachPause) {
    ManualFrameDriver driver;
    int made = 0;
    DocSounds sounds([&made] {
        ++made;
        return std::make_unique<FakeSoundPlayer>(60);
    });
    sounds.prepareBackground();
    ASSERT_EQ(made, 1);
    sounds.startBackground("media/audio/timeline.mp3", "assets/audio/timeline.mp3");
    EXPECT_EQ(made, 1) << "the pause took the player made ahead";
    ASSERT_TRUE(sounds.background());
    sounds.closeBackground();
    driver.advance(DocSounds::SPARE_DELAY - 0.1);
    EXPECT_EQ(made, 1);
    driver.advance(0.2);
    EXPECT_EQ(made, 2) << "the next one is ready a second later";
    sounds.startBackground("media/audio/timeline.mp3", "assets/audio/timeline.mp3");
    EXPECT_EQ(made, 2);
}
} // namespace
