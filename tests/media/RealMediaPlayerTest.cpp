// MpvMediaPlayer's own contract on the real libmpv, with the test command's media.
#include "LogCapture.h"
#include "RealMediaFixture.h"
#include "RealServers.h"
#include "SignalSpy.h"
#include "TestStage.h"
#include "engine/media/MpvHandle.h"
#include "engine/media/MpvMediaPlayer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using RealMediaPlayerTest = RealMediaFixture;

TEST_F(RealMediaPlayerTest, ASourceThatCannotBeOpenedIsLoggedAndCannotPlay) {
    LogCapture log;
    MpvMediaPlayer player;
    SignalSpy<bool> buffering(player.bufferingSgnl);
    const QString address = RealServers::httpBase() + "missing.mp4";
    player.setAutoPlay(true);
    player.load(MediaSource::progressive(address));
    ASSERT_TRUE(
        RealServers::waitFor([&] { return !log.lines().filter("Error: " + address + ": ").isEmpty(); }));
    ASSERT_TRUE(RealServers::waitFor([&] { return !player.buffering(); })) << "a failed load stops buffering";
    EXPECT_FALSE(player.canPlay());
    EXPECT_FALSE(player.canSeek());
    EXPECT_TRUE(player.picture().isNull());
    // Depending on how soon the failure is known, buffering is told or never begins.
    if (buffering.count() > 0) {
        EXPECT_FALSE(std::get<0>(buffering.last()));
    }
}

TEST_F(RealMediaPlayerTest, APausedLoadShowsItsFirstPictureAndAnExactSeekKeepsItPaused) {
    MpvMediaPlayer player;
    player.setAutoPlay(false);
    player.load(MediaSource::progressive(RealServers::mediaDir() + "01_INTRO.mp4"));
    ASSERT_TRUE(RealServers::waitFor([&] { return player.canSeek() && player.pictureCurrent(); }));
    EXPECT_TRUE(player.paused());
    EXPECT_EQ(player.picture().size(), QSize(320, 180));
    EXPECT_EQ(player.picture().format(), QImage::Format_RGB32);
    EXPECT_EQ(player.picture().bytesPerLine() % 64, 0);

    player.seek(2.04);
    EXPECT_FALSE(player.pictureCurrent()) << "the picture is of the old position until the seek lands";
    ASSERT_TRUE(RealServers::waitFor([&] { return player.pictureCurrent(); }));
    EXPECT_NEAR(player.currentTime(), 2.04, 0.02);
    EXPECT_TRUE(player.paused());
    EXPECT_FALSE(player.buffering());
}

TEST_F(RealMediaPlayerTest, AFailureOfTheSourceLoadedBeforeIsNotTakenForTheNextOne) {
    LogCapture log;
    MpvMediaPlayer player;
    player.setAutoPlay(false);
    player.load(MediaSource::progressive(RealServers::httpBase() + "missing.mp4"));
    // The failure is known to libmpv while it waits, untold, for the main thread.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const QString address = RealServers::mediaDir() + "01_INTRO.mp4";
    player.load(MediaSource::progressive(address));
    ASSERT_TRUE(RealServers::waitFor([&] { return player.canSeek() && player.pictureCurrent(); }));
    EXPECT_TRUE(log.lines().filter("Error: " + address + ": ").isEmpty());
    EXPECT_TRUE(player.canPlay());
}

TEST_F(RealMediaPlayerTest, AStoppedPlayerStaysWithoutMediaWhateverItsLoadTellsLate) {
    MpvMediaPlayer player;
    player.setAutoPlay(false);
    player.load(MediaSource::progressive(RealServers::mediaDir() + "01_INTRO.mp4"));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    player.stop();
    RealServers::waitFor([] { return false; }, 0.5);
    EXPECT_FALSE(player.canPlay());
    EXPECT_FALSE(player.canSeek());
}
