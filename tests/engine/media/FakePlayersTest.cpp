/*
 * Checks the fake media and sound players against a manual clock, and the clamping and change
 * reports of the sound mixer. Play time moves when a test advances the frame driver, so no real
 * time passes and no media is decoded. Signal spies count the completions and reports, which shows
 * that each came the expected number of times.
 */
#include "engine/media/FakeMediaPlayer.h"
#include "engine/media/FakeSoundPlayer.h"
#include "engine/media/SoundMixer.h"
#include "engine/time/ManualFrameDriver.h"

#include "SignalSpy.h"

#include <gtest/gtest.h>

TEST(FakeMediaPlayerTest, MediaTimeMovesWithTheClockOnlyWhilePlayingAndEndsOnce) {
    ManualFrameDriver driver;
    FakeMediaPlayer player;
    SignalSpy<> complete(player.completeSgnl);
    player.setAutoPlay(false);
    player.load(MediaSource::progressive("clip.mp4"));
    player.finishLoad(2);
    driver.advance(1);
    EXPECT_DOUBLE_EQ(player.currentTime(), 0) << "loaded without autoplay stays at 0";

    player.play();
    driver.advance(0.5);
    EXPECT_NEAR(player.currentTime(), 0.5, 1e-9);
    player.pause();
    driver.advance(3);
    EXPECT_NEAR(player.currentTime(), 0.5, 1e-9);

    // Half a second is already played, so 1.5 s remain of the 2 s clip. The 3 s step runs past the
    // end: the time stops at 2 and completion is sent once.
    player.play();
    driver.advance(3);
    EXPECT_DOUBLE_EQ(player.currentTime(), 2);
    EXPECT_EQ(complete.count(), 1u);
}

TEST(FakeMediaPlayerTest, SeeksOnlyOnceSeekableAndReportsSeekability) {
    ManualFrameDriver driver;
    FakeMediaPlayer player;
    SignalSpy<bool> canSeek(player.canSeekSgnl);
    player.load(MediaSource::progressive("clip.mp4"));
    // A seek before finishLoad() is dropped and leaves no entry in seeks().
    player.seek(1);
    EXPECT_TRUE(player.seeks().empty());
    player.finishLoad(5, 640, 360);
    ASSERT_EQ(canSeek.count(), 1u);
    player.seek(3);
    EXPECT_DOUBLE_EQ(player.currentTime(), 3);
    EXPECT_EQ(player.picture().size(), QSize(640, 360));
}

TEST(FakeSoundPlayerTest, RepeatsThenCompletesAfterTheLastPlay) {
    ManualFrameDriver driver;
    FakeSoundPlayer sound(2);
    SignalSpy<> complete(sound.completeSgnl);
    // Three plays of a 2 s sound take 6 s. After 5 s two plays are done and the third is 1 s in,
    // so the 1.5 s after resume() cover the last second.
    sound.play("tone.mp3", 3);
    driver.advance(5);
    EXPECT_EQ(sound.playsDone(), 2);
    EXPECT_NEAR(sound.position(), 1, 1e-9);
    EXPECT_EQ(complete.count(), 0u);
    sound.pause();
    driver.advance(10);
    EXPECT_NEAR(sound.position(), 1, 1e-9) << "a paused sound keeps its place";
    sound.resume();
    driver.advance(1.5);
    EXPECT_EQ(complete.count(), 1u);
    EXPECT_FALSE(sound.playing());
}

TEST(FakeSoundPlayerTest, ASoundPlayedForeverNeverCompletes) {
    ManualFrameDriver driver;
    FakeSoundPlayer sound(1);
    SignalSpy<> complete(sound.completeSgnl);
    sound.play("timeline.mp3", SoundPlayer::FOREVER);
    driver.advance(20);
    EXPECT_TRUE(sound.playing());
    EXPECT_EQ(complete.count(), 0u);
}

TEST(SoundMixerTest, TheGlobalVolumeIsClampedAndToldOnChange) {
    SignalSpy<double> changes(SoundMixer::volumeSgnl());
    // The volume must not be 0 beforehand, or this call would change nothing and go unreported.
    // The second 0 is such a call; 7 is clamped and reported as 1, which makes two reports.
    SoundMixer::setVolume(0);
    SoundMixer::setVolume(0);
    SoundMixer::setVolume(7);
    EXPECT_EQ(SoundMixer::volume(), 1);
    ASSERT_EQ(changes.count(), 2u);
    EXPECT_EQ(std::get<0>(changes.calls()[0]), 0);
    EXPECT_EQ(std::get<0>(changes.calls()[1]), 1);
}
