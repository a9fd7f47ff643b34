// The sound player on an audio-only libmpv core, over the private nginx's HTTP server.
#include "FileCanary.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "RealMediaFixture.h"
#include "RealServers.h"
#include "SignalSpy.h"
#include "TestStage.h"
#include "engine/media/MpvHandle.h"
#include "engine/media/MpvSoundPlayer.h"
#include "engine/media/ReconnectBackoff.h"
#include "engine/media/SoundMixer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>

using RealSoundTest = RealMediaFixture;

TEST_F(RealSoundTest, PlaysAnMp3FromItsStartTimePausesResumesAndCompletes) {
    MpvSoundPlayer sound;
    SignalSpy<> complete(sound.completeSgnl);
    sound.play(RealServers::httpBase() + "tone.mp3", 1, 1.2);
    // Playback is under way once the position passes 1.3 s; about 0.7 s of the two-second tone is
    // left for after the pause.
    ASSERT_TRUE(RealServers::waitFor([&] { return sound.position() > 1.3; }));
    sound.pause();
    EXPECT_FALSE(sound.playing());
    // The volume belongs to the shared mixer, so it is changed while the sound is paused and put
    // back to 1 for what follows.
    SoundMixer::setVolume(0);
    SoundMixer::setVolume(1);
    sound.resume();
    ASSERT_TRUE(RealServers::waitFor([&] { return complete.count() == 1; }));
    EXPECT_FALSE(sound.playing());
}

TEST_F(RealSoundTest, ALocalSoundThatCannotBeOpenedFailsOnceAndNeverCompletes) {
    LogCapture log;
    MpvSoundPlayer sound;
    SignalSpy<> complete(sound.completeSgnl);
    SignalSpy<> failed(sound.failedSgnl);
    const QString path = RealServers::mediaDir() + "missing.mp3";
    sound.play(path);
    ASSERT_TRUE(RealServers::waitFor([&] { return failed.count() > 0; }));
    EXPECT_FALSE(sound.playing());
    EXPECT_TRUE(sound.failure().startsWith(path + ": "));
    test.advance(2 * ReconnectBackoff::MAX_DELAY);
    RealServers::waitFor([] { return false; }, 0.5);
    EXPECT_EQ(complete.count(), 0u);
    EXPECT_EQ(failed.count(), 1u);
    EXPECT_EQ(log.lines().filter("Error: " + path + ": ").size(), 1);
}

// libmpv and FFmpeg open many more protocols than the player's: none of them is tried,
// and the sound fails at once, as a local one that cannot be opened.
TEST_F(RealSoundTest, ASoundOfAnotherProtocolIsNeverOpenedAndFailsOnce) {
    FileCanary canary({"sound.mp3"});
    LocalHttpServer server;
    for (const QString& address :
         {"file://" + canary.path("sound.mp3"), QString("ftp://127.0.0.1:%1/sound.mp3").arg(server.port()),
          QString("lavf://tcp://127.0.0.1:%1/").arg(server.port())}) {
        SCOPED_TRACE(address.toStdString());
        LogCapture log;
        MpvSoundPlayer sound;
        SignalSpy<> failed(sound.failedSgnl);
        sound.play(address, SoundPlayer::FOREVER);
        EXPECT_EQ(failed.count(), 0u) << "told between frames, not inside the play";
        ASSERT_TRUE(RealServers::waitFor([&] { return failed.count() > 0; }));
        EXPECT_FALSE(sound.playing());
        EXPECT_EQ(sound.failure().toStdString(), (address + ": " + MpvHandle::NOT_OPENED).toStdString());
        test.advance(2 * ReconnectBackoff::MAX_DELAY);
        RealServers::waitFor([] { return false; }, 0.5);
        EXPECT_EQ(failed.count(), 1u);
        EXPECT_EQ(log.lines().filter("Error: " + address + ": ").size(), 1);
    }
    EXPECT_TRUE(canary.touched().isEmpty());
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(RealSoundTest, ANetworkSoundThatCannotBeOpenedWaitsForItsServerAndNeverCompletes) {
    LogCapture log;
    MpvSoundPlayer sound;
    SignalSpy<> complete(sound.completeSgnl);
    SignalSpy<> failed(sound.failedSgnl);
    SignalSpy<bool> waiting(sound.waitingSgnl);
    const QString address = RealServers::httpBase() + "missing.mp3";
    sound.play(address);
    ASSERT_TRUE(RealServers::waitFor([&] { return waiting.count() > 0; }));
    EXPECT_TRUE(std::get<0>(waiting.last()));
    for (int step = 0; step < 8; ++step) {
        test.advance(0.5);
        RealServers::waitFor([] { return false; }, 0.05);
    }
    EXPECT_GE(log.lines().filter("Error: " + address + ": ").size(), 2) << "opened again after a wait";
    EXPECT_EQ(waiting.count(), 1u) << "it goes on waiting";
    EXPECT_EQ(failed.count(), 0u);
    EXPECT_EQ(complete.count(), 0u);
}

TEST_F(RealSoundTest, TheEndOfTheSoundPlayedBeforeDoesNotCompleteTheNextOne) {
    MpvSoundPlayer sound;
    SignalSpy<> complete(sound.completeSgnl);
    const QString tone = RealServers::httpBase() + "tone.mp3";
    // Starting at 1.8 s leaves 0.2 s of the tone, well within the sleep that follows.
    sound.play(tone, 1, 1.8);
    // The two-second tone ends while its end waits, untold, for the main thread.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // A sound repeated forever does not complete by itself, so any completion counted below could
    // only come from the first one.
    sound.play(tone, SoundPlayer::FOREVER);
    ASSERT_TRUE(RealServers::waitFor([&] { return sound.position() > 0.5; }));
    EXPECT_EQ(complete.count(), 0u);
    EXPECT_TRUE(sound.playing());
}

namespace {
// What the process writes on its standard error while `work` runs, the log's own lines
// left aside.
QString standardErrorDuring(const std::function<void()>& work) {
    LogCapture log;
    QTemporaryFile captured;
    EXPECT_TRUE(captured.open());
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    dup2(captured.handle(), STDERR_FILENO);
    work();
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    captured.seek(0);
    return QString::fromUtf8(captured.readAll());
}
} // namespace

// libmpv hands FFmpeg's messages to its log only while the first core it made lives: the
// player's first sound (the background loop made ahead) goes long before the others.
TEST_F(RealSoundTest, FFmpegSaysNothingOnTheTerminalOnceTheFirstCoreIsGone) {
    QFile tone(RealServers::mediaDir() + "tone.mp3");
    ASSERT_TRUE(tone.open(QIODevice::ReadOnly));
    QTemporaryFile cut(QDir::tempPath() + "/cut-XXXXXX.mp3");
    ASSERT_TRUE(cut.open());
    cut.write(tone.read(4000)); // frames cut off: FFmpeg has things to say about them
    cut.flush();
    auto first = std::make_unique<MpvSoundPlayer>();
    MpvSoundPlayer second;
    first.reset();
    // A core's shutdown runs on a thread of its own: it is over by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QString said = standardErrorDuring([&] {
        SignalSpy<> complete(second.completeSgnl);
        SignalSpy<> failed(second.failedSgnl);
        second.play(cut.fileName());
        EXPECT_TRUE(RealServers::waitFor([&] { return complete.count() + failed.count() > 0; }));
    });
    EXPECT_EQ(said.toStdString(), "");
}
