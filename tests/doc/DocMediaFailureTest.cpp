// The screen when a sound waits for its server or cannot be played, and when the other
// stream's film cannot be played.
#include "DocScreenFixture.h"
#include "doc/PlaybackState.h"
#include "ui/LoaderUI.h"
#include "ui/MediaErrorNotice.h"
#include "waveform/WaveFormsContainerUI.h"

namespace {
using DocMediaFailureTest = DocScreenFixture;

TEST_F(DocMediaFailureTest, ASoundWaitingForItsServerShowsTheLoaderAndTheLoopAndItsSectionWaitsWithIt) {
    openScreen();
    goTo("words");
    test.advance(2);
    sectionSound()->setWaiting(true);
    // The loop does not start at once: the sound has to have been waiting for this long.
    test.advance(PlaybackState::LOOP_AFTER_WAITING);
    ASSERT_TRUE(backgroundSound()) << "the loop plays while the sound waits";
    test.advance(30);
    EXPECT_EQ(currentId(), "words") << "a sound that waits never ends its section";
    EXPECT_DOUBLE_EQ(view->loadingView()->opacity(), 1);
    // The section's clock stood still through the whole wait, at the 2 s already played.
    EXPECT_NEAR(view->currentTime(), 2, 0.02);

    sectionSound()->setWaiting(false);
    EXPECT_EQ(backgroundSound(), nullptr);
    // Two seconds were played before the wait, so this stops 0.1 s short of the sound's end and
    // the next 0.2 s crosses it.
    test.advance(soundSeconds - 2 - 0.1);
    EXPECT_EQ(currentId(), "words") << "it goes on from where it waited";
    test.advance(0.2);
    EXPECT_EQ(currentId(), "night");
}

TEST_F(DocMediaFailureTest, ALocalSoundThatCannotBePlayedIsSaidAndItsSectionLastsItsDuration) {
    openScreen();
    goTo("words");
    test.advance(1);
    sectionSound()->fail("no such file");
    EXPECT_EQ(view->mediaErrorNotice()->message(),
              "Error: " + Paths::resolve("media/audio/WORDS.mp3") + ": no such file");
    // Gives the notice time to fade in fully.
    test.advance(0.6);
    EXPECT_DOUBLE_EQ(view->mediaErrorNotice()->opacity(), 1) << "on screen";
    EXPECT_EQ(currentId(), "words") << "the section is not skipped";
    // 1 + 0.6 = 1.6 s have gone by, so this reaches 5.9 s of the section's six, and the next step
    // 6.1 s.
    test.advance(6 - 1.6 - 0.1);
    EXPECT_EQ(currentId(), "words");
    test.advance(0.2);
    EXPECT_EQ(currentId(), "night") << "it ends after the section's six seconds";
    // The extra second leaves room for the notice to fade out after its time on screen.
    test.advance(MediaErrorNotice::SHOW_SECONDS + 1);
    EXPECT_DOUBLE_EQ(view->mediaErrorNotice()->opacity(), 0);
}

TEST_F(DocMediaFailureTest, TheOtherStreamsFilmThatCannotBePlayedIsNeverSwitchedTo) {
    openScreen();
    goTo("duo");
    finishCurrentLoad();
    test.advance(1);
    test.stage.notifyKeyDown(Qt::Key_Up);
    ASSERT_EQ(view->activeMedia()->id, "upper");
    // The upper film fails while it is the active one; the test then goes down to the lower and
    // tries to come back.
    currentStream().failLoad("the file is empty");
    EXPECT_TRUE(view->mediaErrorNotice()->message().endsWith("the file is empty"));
    test.stage.notifyKeyDown(Qt::Key_Down);
    ASSERT_EQ(view->activeMedia()->id, "lower");
    test.advance(3.5);
    // The first key up was a real switch and may have logged the very line that must be absent
    // below.
    log.clear();

    test.stage.notifyKeyDown(Qt::Key_Up);
    EXPECT_EQ(view->activeMedia()->id, "lower") << "the stream playing goes on";
    // Index 0 is the upper waveform and 1 the lower, so the waveforms have stayed with the stream
    // playing.
    EXPECT_EQ(view->waveFormsContainer()->currentWaveFormIndex(), 1);
    EXPECT_FALSE(log.contains("switch active video forward"));
    EXPECT_FALSE(view->isOtherStreamPlayable());
}
} // namespace
