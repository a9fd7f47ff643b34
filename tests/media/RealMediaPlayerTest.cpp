// MpvMediaPlayer's own contract on the real libmpv, with the test command's media.
#include "FileCanary.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "RealMediaFixture.h"
#include "RealServers.h"
#include "SignalSpy.h"
#include "TestStage.h"
#include "engine/media/MpvHandle.h"
#include "engine/media/MpvMediaPlayer.h"
#include "engine/media/ReconnectBackoff.h"
#include "engine/media/RenditionSwitcher.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using RealMediaPlayerTest = RealMediaFixture;

namespace {
// Runs the project clock and the event loop together for `seconds` of the clock, so
// that the player's waits pass and libmpv's answers to its attempts come in.
void runClockAndEvents(TestStage& test, double seconds) {
    // The clock moves in half seconds: 8 seconds make 16 turns, about 0.8 s of wall time. The
    // condition given to waitFor never holds, so each call lasts its whole 0.05 s and serves only
    // to deliver events.
    for (double run = 0; run < seconds; run += 0.5) {
        test.advance(0.5);
        RealServers::waitFor([] { return false; }, 0.05);
    }
}
} // namespace

// Each case gets a fresh player, waits for its failure, then lets the clock run on to see that
// neither a second failure nor another attempt follows.
TEST_F(RealMediaPlayerTest, ALocalSourceThatCannotBeOpenedIsLoggedFailsOnceAndIsNotTriedAgain) {
    struct Case {
        const char* name;
        MediaSource source;
        // Text that some log line must contain. For the missing file it stops after the address,
        // so the wording of the reason is left open; the refused protocols must give NOT_OPENED as
        // theirs.
        QString logged;
    };
    const QString missingFile = RealServers::mediaDir() + "missing.mp4";
    // libmpv and FFmpeg open many more protocols than the player's: none of them is tried.
    FileCanary canary({"film.mp4"});
    // This server and the canary outlive all the cases, so one check of each after the loop covers
    // every address tried.
    LocalHttpServer server;
    const QString fileAddress = "file://" + canary.path("film.mp4");
    const QString ftpServer = QString("ftp://127.0.0.1:%1/vod/").arg(server.port());
    // A dynamic stream is opened at its server address followed by the rendition's name, so the
    // last case is logged as the FTP address plus 04B_RH_300. With no renditions there is no
    // address to name, and the message is a general one.
    const std::vector<Case> cases = {
        {"a local file that does not exist", MediaSource::progressive(missingFile),
         "Error: " + missingFile + ": "},
        {"a dynamic stream without renditions", MediaSource::dynamicStreaming(RealServers::rtmpBase(), {}),
         "media: nothing to play"},
        {"a file address", MediaSource::progressive(fileAddress),
         "Error: " + fileAddress + ": " + MpvHandle::NOT_OPENED},
        {"a stream server of another protocol",
         MediaSource::dynamicStreaming(ftpServer, {{"04B_RH_300", 300}}),
         "Error: " + ftpServer + "04B_RH_300: " + MpvHandle::NOT_OPENED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        MpvMediaPlayer player;
        // Both spies are attached before the load, so that nothing told during it is missed.
        SignalSpy<> failed(player.failedSgnl);
        SignalSpy<bool> buffering(player.bufferingSgnl);
        player.setAutoPlay(true);
        player.load(c.source);
        EXPECT_EQ(failed.count(), 0u) << "told between frames, not inside the load";
        ASSERT_TRUE(RealServers::waitFor([&] { return failed.count() > 0; }));
        EXPECT_FALSE(log.lines().filter(c.logged).isEmpty());
        EXPECT_FALSE(player.failure().isEmpty());
        // Buffering may end a little after the failure is told, so this is waited for instead of
        // checked at once.
        ASSERT_TRUE(RealServers::waitFor([&] { return !player.buffering(); }))
            << "a failed load stops buffering";
        EXPECT_FALSE(player.canPlay());
        EXPECT_FALSE(player.canSeek());
        EXPECT_TRUE(player.picture().isNull());
        // Depending on how soon the failure is known, buffering is told or never begins.
        if (buffering.count() > 0) {
            // If buffering was reported at all, the last report has to withdraw it; otherwise a
            // listener would go on showing it for a source that has been given up.
            EXPECT_FALSE(std::get<0>(buffering.last()));
        }

        // Twice the longest delay of the backoff passes on the clock, enough for an attempt to
        // come due if one had been scheduled.
        runClockAndEvents(test, 2 * ReconnectBackoff::MAX_DELAY);
        EXPECT_EQ(failed.count(), 1u);
        EXPECT_TRUE(log.lines().filter(" again in ").isEmpty()) << "a local file has no server to wait for";
    }
    EXPECT_TRUE(canary.touched().isEmpty());
    EXPECT_EQ(server.connections(), 0);
}

// No signal marks the end of this wait, so the test runs a fixed stretch of the clock and reads
// the repeated attempts from the log.
TEST_F(RealMediaPlayerTest, ANetworkSourceThatCannotBeOpenedWaitsForItsServerAndNeverFails) {
    struct Case {
        const char* name;
        MediaSource source;
        // The address as the log gives it. For a dynamic stream it is the base plus the
        // rendition's name; for HLS it is the master playlist, since that is what fails to open,
        // before any rendition is reached.
        QString address;
    };
    const QString missingAddress = RealServers::httpBase() + "missing.mp4";
    // A closed port refuses the connection itself, while the servers that do run answer and lack
    // only the name asked for. Both kinds of failure must lead to waiting.
    const QString refusingServer = QString("rtmp://127.0.0.1:%1/vod/").arg(LocalHttpServer::closedPort());
    const QString missingPlaylist = RealServers::httpBase() + "hls/MISSING.m3u8";
    const QString refusingWebServer =
        QString("http://127.0.0.1:%1/hls/04B_RH.m3u8").arg(LocalHttpServer::closedPort());
    const std::vector<Case> cases = {
        {"an address the web server does not have", MediaSource::progressive(missingAddress), missingAddress},
        {"a stream the RTMP server does not have",
         MediaSource::dynamicStreaming(RealServers::rtmpBase(), {{"missing_300", 300}}),
         RealServers::rtmpBase() + "missing_300"},
        {"an RTMP server that refuses the connection",
         MediaSource::dynamicStreaming(refusingServer, {{"04B_RH_300", 300}}), refusingServer + "04B_RH_300"},
        {"an HLS master playlist the web server does not have",
         MediaSource::hls(missingPlaylist, {{"MISSING_300", 300}}), missingPlaylist},
        {"a web server of HLS renditions that refuses the connection",
         MediaSource::hls(refusingWebServer, {{"04B_RH_300", 300}}), refusingWebServer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        MpvMediaPlayer player;
        SignalSpy<> failed(player.failedSgnl);
        player.setAutoPlay(true);
        player.load(c.source);
        runClockAndEvents(test, 8);
        // One line comes from the first attempt, so two or more prove that at least one further
        // attempt was made and failed too.
        EXPECT_GE(log.lines().filter("Error: " + c.address + ": ").size(), 2) << "opened again after a wait";
        EXPECT_FALSE(log.lines().filter("media: opening " + c.address + " again in ").isEmpty());
        EXPECT_EQ(failed.count(), 0u) << "a source on the network waits instead of failing";
        EXPECT_TRUE(player.buffering());
        // The error of a single attempt is logged but does not become the player's failure, which
        // stays empty while it still waits.
        EXPECT_TRUE(player.failure().isEmpty());
    }
}

// Reaching the end of the data looks much like reaching the end of the film. The test tells them
// apart by the signals: failedSgnl must come and completeSgnl must not.
TEST_F(RealMediaPlayerTest, ALocalFileCutShortFailsWhereItsDataEndsWithoutEnding) {
    QTemporaryDir folder;
    QFile whole(RealServers::mediaDir() + "rtmp/04B_RH_300.flv");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString path = folder.filePath("cut-short.flv");
    QFile cutShort(path);
    ASSERT_TRUE(cutShort.open(QIODevice::WriteOnly));
    // The first third keeps the header, which still gives the whole film's duration, so the data
    // runs out well before the end the player expects.
    cutShort.write(whole.read(whole.size() / 3));
    // Closing writes out what is still buffered, so the player finds the full third on disk when
    // it opens the path.
    cutShort.close();

    LogCapture log;
    MpvMediaPlayer player;
    SignalSpy<> complete(player.completeSgnl);
    SignalSpy<> failed(player.failedSgnl);
    player.setAutoPlay(true);
    player.load(MediaSource::progressive(path));
    ASSERT_TRUE(RealServers::waitFor([&] { return failed.count() > 0; }));
    EXPECT_EQ(complete.count(), 0u) << "playing never reached its end";
    // The gap to the duration must exceed EARLY_END_SECONDS, or the stop could pass for an
    // ordinary end.
    EXPECT_LT(player.currentTime(), player.duration() - MpvMediaPlayer::EARLY_END_SECONDS)
        << "its data ends before the duration its header gives";
    EXPECT_GT(player.currentTime(), 0.5) << "it played up to there";
    EXPECT_TRUE(player.failure().startsWith(path + ": it stops at ")) << player.failure().toStdString();
    EXPECT_FALSE(log.lines().filter("Error: " + path + ": it stops at ").isEmpty());
    EXPECT_FALSE(player.buffering());
    EXPECT_TRUE(log.lines().filter(" broke off at ").isEmpty()) << "a local file has no connection to lose";
}

TEST_F(RealMediaPlayerTest, APausedLoadShowsItsFirstPictureAndAnExactSeekKeepsItPaused) {
    MpvMediaPlayer player;
    player.setAutoPlay(false);
    player.load(MediaSource::progressive(RealServers::mediaDir() + "01_INTRO.mp4"));
    // Both are awaited because being able to seek does not by itself say that a picture has been
    // delivered.
    ASSERT_TRUE(RealServers::waitFor([&] { return player.canSeek() && player.pictureCurrent(); }));
    EXPECT_TRUE(player.paused());
    EXPECT_EQ(player.picture().size(), QSize(320, 180));
    EXPECT_EQ(player.picture().format(), QImage::Format_RGB32);
    // Rows start 64 bytes apart or a multiple of it: 320 pixels of 4 bytes make 1280 bytes, which
    // is 20 times 64.
    EXPECT_EQ(player.picture().bytesPerLine() % 64, 0);

    player.seek(2.04);
    EXPECT_FALSE(player.pictureCurrent()) << "the picture is of the old position until the seek lands";
    ASSERT_TRUE(RealServers::waitFor([&] { return player.pictureCurrent(); }));
    // Only 2.02 to 2.06 is accepted, so a seek that settled for a distant key frame would not
    // pass.
    EXPECT_NEAR(player.currentTime(), 2.04, 0.02);
    EXPECT_TRUE(player.paused());
    EXPECT_FALSE(player.buffering());
}

TEST_F(RealMediaPlayerTest, AFailureOfTheSourceLoadedBeforeIsNotTakenForTheNextOne) {
    LogCapture log;
    MpvMediaPlayer player;
    player.setAutoPlay(false);
    // This source would be waited for, not failed, so the trace of a mix-up to look for is an
    // error line under the next source's address.
    player.load(MediaSource::progressive(RealServers::httpBase() + "missing.mp4"));
    // The failure is known to libmpv while it waits, untold, for the main thread.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Attached only now, after the first load, so it counts what is told once the second source
    // has taken over.
    SignalSpy<> failed(player.failedSgnl);
    const QString address = RealServers::mediaDir() + "01_INTRO.mp4";
    player.load(MediaSource::progressive(address));
    ASSERT_TRUE(RealServers::waitFor([&] { return player.canSeek() && player.pictureCurrent(); }));
    EXPECT_TRUE(log.lines().filter("Error: " + address + ": ").isEmpty());
    EXPECT_EQ(failed.count(), 0u);
    EXPECT_TRUE(player.canPlay());
}

// The sleep blocks the main thread, so whatever the load has to tell piles up undelivered.
// Stopping comes first and the event loop runs afterwards, which brings those late events to a
// player that has no media any more.
TEST_F(RealMediaPlayerTest, AStoppedPlayerStaysWithoutMediaWhateverItsLoadTellsLate) {
    MpvMediaPlayer player;
    player.setAutoPlay(false);
    player.load(MediaSource::progressive(RealServers::mediaDir() + "01_INTRO.mp4"));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    player.stop();
    // The condition never holds: this just runs the event loop for half a second, and its result
    // means nothing.
    RealServers::waitFor([] { return false; }, 0.5);
    EXPECT_FALSE(player.canPlay());
    EXPECT_FALSE(player.canSeek());
}

// The web server answers, with something else than a playlist: no wait mends that.
TEST_F(RealMediaPlayerTest, AnHlsPlaylistThatIsNotOneFailsOnceWithItsAddressAndIsNotTriedAgain) {
    LogCapture log;
    MpvMediaPlayer player;
    SignalSpy<> failed(player.failedSgnl);
    player.setAutoPlay(true);
    const QString address = RealServers::httpBase() + "hls/NOT_HLS.m3u8";
    // Two renditions are offered, yet the failure must name the playlist and come once, not once
    // for each rendition.
    player.load(MediaSource::hls(address, {{"NOT_HLS_300", 300}, {"NOT_HLS_1000", 1000}}));
    ASSERT_TRUE(RealServers::waitFor([&] { return failed.count() > 0; }));
    const QString said = address + ": not an HLS playlist (unrecognized file format)";
    EXPECT_EQ(player.failure(), said);
    EXPECT_EQ(log.lines().filter("Error: " + said).size(), 1);
    EXPECT_FALSE(player.canPlay());
    ASSERT_TRUE(RealServers::waitFor([&] { return !player.buffering(); }));

    // Time enough on the clock for another attempt to show itself, had the player taken this for a
    // server that is away.
    runClockAndEvents(test, 2 * ReconnectBackoff::MAX_DELAY);
    EXPECT_EQ(failed.count(), 1u);
    EXPECT_TRUE(log.lines().filter(" again in ").isEmpty());
    // Counts errors of any address, so a rendition's own error line would be noticed here as well.
    EXPECT_EQ(log.lines().filter("Error: ").size(), 1) << "said once";
}

// The variants of 01_INTRO differ in size: 320 x 180 at 300 kbit/s, 640 x 360 at 1000.
TEST_F(RealMediaPlayerTest, AnHlsSourcePlaysTheVariantOfTheRenditionItStartsOn) {
    struct Case {
        std::vector<MediaRendition> renditions;
        double throughputKbps;
        // Position in the renditions as listed, not in order of bit rate.
        int startIndex;
        int width;
    };
    // With a throughput of 0 the 300 kbit/s rendition is chosen wherever it stands: index 0 in the
    // first case, index 1 in the third, 320 wide in both. At 10000 the 1000 kbit/s one is chosen,
    // 640 wide. A single rendition is played even at 0.
    const std::vector<Case> cases = {
        {{{"01_INTRO_300", 300}, {"01_INTRO_1000", 1000}}, 0, 0, 320},
        {{{"01_INTRO_300", 300}, {"01_INTRO_1000", 1000}}, 10000, 1, 640},
        {{{"01_INTRO_1000", 1000}, {"01_INTRO_300", 300}}, 0, 1, 320},
        {{{"01_INTRO_1000", 1000}}, 0, 0, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Measurements are shared by all players, so without this the 10000 of the second case
        // would still count in the third.
        RenditionSwitcher::resetMeasurements();
        RenditionSwitcher::recordThroughput(c.throughputKbps);
        MpvMediaPlayer player;
        player.setAutoPlay(false);
        player.load(MediaSource::hls(RealServers::httpBase() + "hls/01_INTRO.m3u8", c.renditions));
        // The index is settled by the load itself, before any media has arrived; the widths below
        // then show that libmpv really plays that variant.
        EXPECT_EQ(player.currentStreamIndex(), c.startIndex);
        ASSERT_TRUE(RealServers::waitFor([&] { return player.canSeek() && player.pictureCurrent(); }));
        EXPECT_EQ(player.mediaWidth(), c.width);
        EXPECT_EQ(player.picture().width(), c.width);
    }
    // Leaves no measurement behind to steer the rendition choice of later tests.
    RenditionSwitcher::resetMeasurements();
}

// Over HLS libmpv can tell playback restarted before it tells the film's length: the
// listeners of canSeekSgnl seek to a cue point and bound the section by the length.
TEST_F(RealMediaPlayerTest, TheLengthIsKnownWhenSeeksAreOffered) {
    const std::vector<std::pair<const char*, MediaSource>> sources = {
        {"HLS", MediaSource::hls(RealServers::httpBase() + "hls/04B_RH.m3u8", {{"04B_RH_300", 300}})},
        {"RTMP", MediaSource::dynamicStreaming(RealServers::rtmpBase(), {{"04B_RH_300", 300}})},
        {"a file", MediaSource::progressive(RealServers::mediaDir() + "04B_RH.mp4")},
    };
    for (const auto& [name, source] : sources) {
        SCOPED_TRACE(name);
        // Which of the two libmpv tells first is a matter of timing, so each source is loaded ten
        // times, playing on even loads and paused on odd ones.
        for (int load = 0; load < 10; ++load) {
            MpvMediaPlayer player;
            std::vector<double> lengths;
            // The duration is read inside the listener, at the very moment of the signal; read
            // after the wait, it could have arrived in between. A report that seeking is not
            // possible is kept as -1, which fails the check for 6.
            player.canSeekSgnl.add(
                [&](bool canSeek) { lengths.push_back(canSeek ? player.duration() : -1); });
            player.setAutoPlay(load % 2 == 0);
            player.load(source);
            ASSERT_TRUE(RealServers::waitFor([&] { return !lengths.empty(); }));
            // Only the first report counts, since a listener acts on it at once and a length that
            // came right later would not help.
            EXPECT_NEAR(lengths.front(), 6, 0.1) << "load " << load;
        }
    }
}
