// The stream players and the dual video view on the real libmpv, against the test
// command's private nginx (RTMP renditions, HLS renditions and progressive files over
// HTTP with Range requests) and local files.
#include "BufferingRecorder.h"
#include "FilmFrames.h"
#include "LogCapture.h"
#include "RealServers.h"
#include "SignalSpy.h"
#include "TestStage.h"
#include "TestVideos.h"
#include "common/Options.h"
#include "engine/media/MpvHandle.h"
#include "engine/media/MpvMediaPlayer.h"
#include "engine/media/RenditionSwitcher.h"
#include "media/StreamVideoUI.h"
#include "waveform_data/WaveFormVO.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
enum class Source { Rtmp, Hls, Http, File };

QString nameOf(Source source) {
    switch (source) {
    case Source::Rtmp:
        return "Rtmp";
    case Source::Hls:
        return "Hls";
    case Source::Http:
        return "Http";
    case Source::File:
        return "File";
    }
    return {};
}

// Where the films of a kind of source are: the RTMP application, the folder of the HLS
// renditions on the web server, the web server's and the local folder of the files.
QString videosBaseOf(Source source) {
    switch (source) {
    case Source::Rtmp:
        return RealServers::rtmpBase();
    case Source::Hls:
        return RealServers::httpBase() + "hls/";
    case Source::Http:
        return RealServers::httpBase();
    case Source::File:
        return RealServers::mediaDir();
    }
    return {};
}

bool streamed(Source source) {
    return source == Source::Rtmp || source == Source::Hls;
}

// The options of the films of `source` in the renditions `bitRates` (streamed or not as
// the kind of source is), nothing measured yet; their sound goes nowhere.
void useFilmsOf(Source source, const QList<int>& bitRates, const QString& videosBase) {
    MpvHandle::setAudioOutput("null");
    RenditionSwitcher::resetMeasurements();
    Options::resetToBuiltIn();
    Options::useLocalMedia = false;
    Options::useRTMP = streamed(source);
    Options::videosBitRates = bitRates;
    Options::videosBaseURL = videosBase;
}
void useFilmsOf(Source source, const QList<int>& bitRates) {
    useFilmsOf(source, bitRates, videosBaseOf(source));
}

class RealStreamsTest : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        if (!RealServers::available())
            GTEST_SKIP() << RealServers::skipMessage().toStdString();
        useFilmsOf(GetParam(), {300, 1000});
        const QString extension = streamed(GetParam()) ? ".flv" : ".mp4";
        upperVideo = TestVideos::withCueFile("04H_RH" + extension, RealServers::mediaDir() + "04H_RH.xml");
        lowerVideo = TestVideos::withCueFile("04B_RH" + extension, RealServers::mediaDir() + "04B_RH.xml");
        ASSERT_EQ(lowerVideo->waveForm->cuePoints.size(), 3u);

        ui = new StreamVideoUI(cmdActionSgnl, 640, 360);
        test.stage.root()->addChild(ui);
        ui->init();
        ui->setDocView(&screen);
        cmdActionSgnl.add([this](const std::shared_ptr<ActionSgnlVO>& action) {
            const auto cuePoint = action->dataAs<std::shared_ptr<CuePointVO>>();
            reached << action->type + ":" + (cuePoint ? cuePoint->name : QString());
        });
    }
    void TearDown() override {
        delete ui;
        Options::resetToBuiltIn();
    }

    StreamVideoPlayer* other() const {
        return ui->currentPlayer() == ui->lowerPlayer() ? ui->upperPlayer() : ui->lowerPlayer();
    }
    static bool showsCurrentPicture(const StreamVideoPlayer* player) {
        // A player may have no media element yet, so that is tested before its picture is asked
        // for.
        return player->mediaElement() && player->mediaElement()->pictureCurrent();
    }
    bool reachedCuePoint(const QString& name) const { return reached.contains("cuePointAttained:" + name); }

    TestStage test{640, 360};
    LogCapture log;
    StreamVideoUI::CmdActionSgnl cmdActionSgnl;
    QStringList reached;
    BufferingRecorder screen;
    StreamVideoUI* ui = nullptr;
    std::shared_ptr<VideoVO> upperVideo;
    std::shared_ptr<VideoVO> lowerVideo;
};
} // namespace

TEST_P(RealStreamsTest, PlaysFromACuePointReportsTheNextOnesAndEndsOnEnd) {
    ui->setVideos(lowerVideo, upperVideo, lowerVideo);
    ui->play("04b_rh_t_03");
    // No event has been handled since `play`, so this report comes from the call itself and not
    // from playback reaching the position.
    EXPECT_TRUE(reachedCuePoint("04b_rh_t_03")) << "the start cue point is reported at once";

    ASSERT_TRUE(RealServers::waitFor([&] { return showsCurrentPicture(ui->currentPlayer()); }));
    // The cue point lies at 2.5 s. The margin allows for the playback that goes on before the
    // check.
    EXPECT_NEAR(ui->streamTime(), 2.5, 0.3) << "the seek waiting for the media was applied";
    EXPECT_EQ(ui->displayArea()->attached(), ui->currentPlayer()->mediaElement());
    EXPECT_FALSE(ui->displayArea()->attached()->picture().isNull());
    EXPECT_EQ(ui->currentPlayer()->mediaWidth(), 320);
    EXPECT_NEAR(ui->currentPlayer()->duration(), 6, 0.1);

    ASSERT_TRUE(RealServers::waitFor([&] { return reachedCuePoint("end"); }));
    // The whole list is compared, so an earlier cue point reported by mistake, or the start one
    // reported twice, fails here.
    EXPECT_EQ(reached, QStringList({"cuePointAttained:04b_rh_t_03", "cuePointAttained:04b_rh_t_05",
                                    "cuePointAttained:end"}));
    ASSERT_GE(screen.reports.size(), 2u) << "loading and seeking are reported as buffering";
    EXPECT_TRUE(screen.reports.front());
    EXPECT_FALSE(screen.reports.back());
}

TEST_P(RealStreamsTest, PreloadsThePausedStreamAndSwitchesForwardAndBack) {
    ui->setVideos(lowerVideo, upperVideo, lowerVideo);
    ui->play("04b_rh_t_01");
    ASSERT_TRUE(RealServers::waitFor([&] { return showsCurrentPicture(ui->currentPlayer()); }));

    // The other stream is loaded by a preview, then waits paused at its next part.
    ui->showInactiveVideo();
    // The element must exist and accept seeks before the preload below, which moves this stream to
    // its next part.
    ASSERT_TRUE(
        RealServers::waitFor([&] { return other()->mediaElement() && other()->mediaElement()->canSeek(); }));
    ui->showActiveVideo();
    EXPECT_EQ(ui->displayArea()->attached(), ui->currentPlayer()->mediaElement());
    // Part 1 of the upper video begins at 04h_rh_m_04, at 3 s, which is the position the log line
    // and the paused stream must show.
    ui->preloadNextPart(upperVideo, 1);
    EXPECT_TRUE(log.contains("Preloading to: 04h_rh_m_04, 3"));
    ASSERT_TRUE(RealServers::waitFor([&] { return showsCurrentPicture(other()); }));
    // The margin is narrow because a paused stream does not drift while the test waits.
    EXPECT_NEAR(other()->time(), 3, 0.05);
    EXPECT_TRUE(other()->mediaElement()->paused());

    // Read before the switch, because `streamTime` follows the current player, which is the upper
    // one afterwards.
    const double lowerPausedAt = ui->streamTime();
    ui->switchVideoForward(upperVideo, 1);
    EXPECT_EQ(ui->currentPlayer(), ui->upperPlayer());
    EXPECT_TRUE(log.contains("Did not seek")) << "the preloaded stream is already there";
    EXPECT_TRUE(reachedCuePoint("04h_rh_m_04"));
    EXPECT_TRUE(ui->displayArea()->attached()->pictureCurrent()) << "its picture is ready at once";
    // Passing 3.3 s shows that the stream really runs on from 3 s and does not just show its
    // preloaded picture.
    ASSERT_TRUE(RealServers::waitFor([&] { return ui->streamTime() > 3.3; }));

    ui->switchVideoBack(lowerVideo);
    EXPECT_EQ(ui->currentPlayer(), ui->lowerPlayer());
    EXPECT_EQ(ui->displayArea()->attached(), ui->lowerPlayer()->mediaElement());
    EXPECT_NEAR(ui->streamTime(), lowerPausedAt, 0.25) << "the lower stream goes on where it was paused";
    const double resumedAt = ui->streamTime();
    // A paused stream would have the right position too, so it must also move on by 0.3 s.
    ASSERT_TRUE(RealServers::waitFor([&] { return ui->streamTime() > resumedAt + 0.3; }));
}

// The film of the section to come waits, paused and unseen, at its start cue point; the
// section's change takes its player and shows that cue's picture at once.
TEST_P(RealStreamsTest, TheNextSectionsFilmOpensAheadAndItsStartPictureShowsAtTheChange) {
    ui->setVideos(lowerVideo, nullptr, lowerVideo);
    ui->play("04b_rh_t_01");
    ASSERT_TRUE(RealServers::waitFor([&] { return showsCurrentPicture(ui->currentPlayer()); }));
    ui->preloadSection(upperVideo, "04h_rh_m_04", std::nullopt);
    StreamVideoPlayer* ahead = ui->nextPlayer();
    ASSERT_TRUE(RealServers::waitFor([&] { return showsCurrentPicture(ahead) && ahead->time() > 2.9; }));
    EXPECT_NEAR(ahead->time(), 3, 0.05);
    EXPECT_TRUE(ahead->mediaElement()->paused());
    EXPECT_EQ(ui->displayArea()->attached(), ui->currentPlayer()->mediaElement()) << "unseen";

    ui->setVideos(upperVideo, nullptr, upperVideo);
    EXPECT_EQ(ui->currentPlayer(), ahead);
    EXPECT_TRUE(log.contains("Taking the film opened ahead: " + upperVideo->src()));
    ui->play("04h_rh_m_04");
    EXPECT_TRUE(log.contains("Did not seek"));
    const MediaPlayer* shown = ui->displayArea()->attached();
    ASSERT_EQ(shown, ahead->mediaElement());
    ASSERT_TRUE(shown->pictureCurrent()) << "the picture is there at the change";
    const QImage picture = shown->picture().convertToFormat(QImage::Format_RGB32);
    const QString film = RealServers::mediaDir() + "04H_RH.mp4";
    const QImage atCue = FilmFrames::frameAt(film, 3);
    const QImage atStart = FilmFrames::frameAt(film, 0);
    ASSERT_EQ(atCue.size(), picture.size());
    const QRect whole(QPoint(0, 0), picture.size());
    EXPECT_LT(FilmFrames::differenceIn(picture, atCue, whole), 12) << "the start cue's picture";
    EXPECT_GT(FilmFrames::differenceIn(picture, atStart, whole),
              2 * FilmFrames::differenceIn(picture, atCue, whole));
    EXPECT_EQ(ui->nextPlayer()->getVideo(), nullptr) << "the player it took the place of is closed";
}

// The other stream opens, paused, when the section starts: the first switch only resumes it.
TEST_P(RealStreamsTest, TheOtherStreamOpensWithTheSectionAndItsFirstSwitchFindsItReady) {
    ui->setVideos(lowerVideo, upperVideo, lowerVideo);
    ui->play("04b_rh_t_01");
    ASSERT_TRUE(RealServers::waitFor(
        [&] { return showsCurrentPicture(other()) && showsCurrentPicture(ui->currentPlayer()); }));
    ui->preloadNextPart(upperVideo, 1);
    ASSERT_TRUE(RealServers::waitFor([&] { return showsCurrentPicture(other()) && other()->time() > 2.9; }));
    EXPECT_FALSE(log.contains("Could not preload"));
    StreamVideoPlayer* waiting = other();
    ui->switchVideoForward(upperVideo, 1);
    EXPECT_EQ(ui->currentPlayer(), waiting);
    EXPECT_TRUE(ui->displayArea()->attached()->pictureCurrent());
}

TEST_P(RealStreamsTest, AVideoThatCannotBeOpenedNeverEndsItsSectionAtOnceAndTheNextPlaysOnTheSamePlayer) {
    const auto missing = TestVideos::withoutCuePoints(streamed(GetParam()) ? "MISSING.flv" : "MISSING.mp4");
    ui->setVideos(missing, nullptr, missing);
    ui->play();
    for (int step = 0; step < 6; ++step) {
        test.advance(0.5);
        RealServers::waitFor([] { return false; }, 0.05);
    }
    EXPECT_TRUE(reached.isEmpty()) << "nothing ends while the film cannot play";
    if (GetParam() == Source::File) {
        ASSERT_EQ(screen.errors.size(), 1u) << "a missing file is said";
        EXPECT_TRUE(screen.errors[0].startsWith("Error: ") && screen.errors[0].contains("MISSING.mp4"));
    } else {
        ASSERT_FALSE(screen.reports.empty());
        EXPECT_TRUE(screen.reports.back()) << "a film on the network waits for its server, buffering";
        EXPECT_TRUE(screen.errors.empty());
    }

    ui->setVideos(lowerVideo, nullptr, lowerVideo);
    ASSERT_EQ(ui->currentPlayer(), ui->lowerPlayer()) << "the player whose load failed";
    ui->play("04b_rh_t_05");
    ASSERT_TRUE(RealServers::waitFor([&] { return reachedCuePoint("end"); }));
    EXPECT_EQ(reached, QStringList({"cuePointAttained:04b_rh_t_05", "cuePointAttained:end"}));
    EXPECT_NEAR(ui->currentPlayer()->duration(), 6, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Sources, RealStreamsTest,
                         ::testing::Values(Source::Rtmp, Source::Hls, Source::Http, Source::File),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             return nameOf(info.param).toStdString();
                         });

namespace {
// The picture of a local film at a time, as a paused player seeking there exactly shows it.
QImage pictureOfFileAt(const QString& path, double seconds) {
    MpvMediaPlayer player;
    player.setAutoPlay(false);
    player.load(MediaSource::progressive(path));
    if (!RealServers::waitFor([&] { return player.canSeek(); }))
        return {};
    player.seek(seconds);
    if (!RealServers::waitFor([&] { return player.pictureCurrent(); }))
        return {};
    return player.picture();
}

// The mean difference of grey between two pictures brought to one small size, 0 to 255.
double pictureDifference(const QImage& a, const QImage& b) {
    const QSize size(64, 36);
    const QImage small = a.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage other = b.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double total = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            total += std::abs(qGray(small.pixel(x, y)) - qGray(other.pixel(x, y)));
    return total / (size.width() * size.height());
}
} // namespace

namespace {
// 01_INTRO from the view, from its lowest rendition, with nothing measured yet.
class DynamicStreamingView : public ::testing::Test {
protected:
    void play(Source source) {
        if (!RealServers::available())
            GTEST_SKIP() << RealServers::skipMessage().toStdString();
        useFilmsOf(source, {1000, 300});
        ui.init();
        video = TestVideos::withCueFile("01_INTRO.flv", RealServers::mediaDir() + "01_INTRO.xml");
        ui.setVideos(video, nullptr, video);
        ui.play();
    }
    void TearDown() override { Options::resetToBuiltIn(); }
    MediaPlayer& media() const { return ui.currentPlayer()->mediaPlayer(); }

    TestStage test;
    LogCapture log;
    StreamVideoUI::CmdActionSgnl cmdActionSgnl;
    StreamVideoUI ui{cmdActionSgnl, 640, 360};
    std::shared_ptr<VideoVO> video;
};

class RealDynamicStreamingTest : public DynamicStreamingView, public ::testing::WithParamInterface<Source> {
protected:
    void SetUp() override { play(GetParam()); }
};

class RealHlsRenditionChangeTest : public DynamicStreamingView {
protected:
    void SetUp() override { play(Source::Hls); }
};
} // namespace

// The renditions of 01_INTRO differ in size: 320 x 180 at 300 kbit/s, 640 x 360 at 1000.
TEST_P(RealDynamicStreamingTest, StepsUpAfterASteadyBufferKeepingThePositionAndThePicture) {
    MediaPlayer& media = this->media();
    EXPECT_EQ(media.currentStreamIndex(), 1) << "nothing measured yet: the lowest rendition";
    ASSERT_TRUE(RealServers::waitFor([&] { return ui.streamTime() > 1; }));
    EXPECT_EQ(media.mediaWidth(), 320);
    // Over HLS FFmpeg has read the short clip whole while it opened, before libmpv's
    // first measure of its input.
    if (GetParam() == Source::Rtmp) {
        EXPECT_GT(RenditionSwitcher::measuredThroughput(), 0) << "the input rate is measured";
    }

    // nginx paces a short clip near its own rate, so the measure alone may not allow
    // the next rendition: a fast link is recorded, and the buffer has been steady for
    // the whole steady time on the project clock.
    RenditionSwitcher::recordThroughput(10000);
    test.advance(RenditionSwitcher::STEADY_SECONDS);
    ASSERT_TRUE(RealServers::waitFor([&] { return log.contains("Bitrate: 1000 01_INTRO"); }));
    EXPECT_EQ(media.currentStreamIndex(), 0);
    const double switchedAt = ui.streamTime();
    EXPECT_GT(switchedAt, 1) << "the new rendition goes on from the position, not from the start";
    ASSERT_TRUE(RealServers::waitFor([&] { return media.pictureCurrent(); }))
        << "at " << ui.streamTime() << " buffering " << media.buffering();
    EXPECT_NEAR(ui.streamTime(), switchedAt, 0.5)
        << "the first picture of the new rendition is at the position";
    EXPECT_EQ(media.picture().width(), 640) << "the picture is the new rendition's";

    // The picture of the new rendition is the film's own at that moment: the local file
    // shows the same there, and something else a second on.
    ui.pause();
    ASSERT_TRUE(RealServers::waitFor([&] { return media.paused() && media.pictureCurrent(); }));
    const QImage switched = media.picture();
    const double at = ui.streamTime();
    const QImage same = pictureOfFileAt(RealServers::mediaDir() + "01_INTRO.mp4", at);
    const QImage later = pictureOfFileAt(RealServers::mediaDir() + "01_INTRO.mp4", at + 1);
    ASSERT_FALSE(same.isNull() || later.isNull());
    std::printf(
        "after the switch at %.2f s: %.1f from the file's picture there, %.1f from its picture 1 s on\n", at,
        pictureDifference(switched, same), pictureDifference(same, later));
    EXPECT_LT(pictureDifference(switched, same), pictureDifference(same, later) / 2)
        << "at " << at << " s: " << pictureDifference(switched, same) << " against "
        << pictureDifference(same, later);
}

namespace {
// Plays the film `name` (with the cue points of 04B_RH) from a cue point to another on a
// view of its own: the film is said once, as "Error: " with `said`, and its section
// reaches its end cue after its length on the clock, not at once.
void expectSaidOnceWhileItsSectionLastsItsLength(const QString& name, const QString& said) {
    TestStage test;
    StreamVideoUI::CmdActionSgnl cmdActionSgnl;
    QStringList reached;
    cmdActionSgnl.add([&](const std::shared_ptr<ActionSgnlVO>& action) {
        reached << action->dataAs<std::shared_ptr<CuePointVO>>()->name;
    });
    BufferingRecorder screen;
    StreamVideoUI ui(cmdActionSgnl, 640, 360);
    ui.init();
    ui.setDocView(&screen);
    const auto film = TestVideos::withCueFile(name, RealServers::mediaDir() + "04B_RH.xml");
    ui.setVideos(film, nullptr, film);
    ui.play("04b_rh_t_01", "04b_rh_t_05");
    ASSERT_TRUE(RealServers::waitFor([&] { return !screen.errors.empty(); }));
    EXPECT_TRUE(screen.errors[0].startsWith("Error: ") && screen.errors[0].contains(said))
        << screen.errors[0].toStdString();
    EXPECT_FALSE(reached.contains("04b_rh_t_05")) << "nothing ends at once";
    for (int step = 0; step < 8; ++step) {
        test.advance(0.5);
        RealServers::waitFor([] { return false; }, 0.02);
    }
    EXPECT_EQ(reached.count("04b_rh_t_05"), 1) << "the end cue comes after the section's length";
    EXPECT_EQ(screen.errors.size(), 1u) << "said once";
}
} // namespace

// Local films that cannot be played, on the real libmpv: each is said once, with its
// reason, and its section reaches its end cue after its length on the clock.
TEST(RealLocalFilmsTest, AFilmMissingEmptyOrCutOffIsSaidOnceAndItsSectionLastsItsLength) {
    if (!RealServers::available())
        GTEST_SKIP() << RealServers::skipMessage().toStdString();
    MpvHandle::setAudioOutput("null");
    QTemporaryDir folder;
    QFile(folder.filePath("EMPTY.flv")).open(QIODevice::WriteOnly);
    QFile whole(RealServers::mediaDir() + "rtmp/04B_RH_300.flv");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(folder.filePath("CUT.flv"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 3));
    cut.close();
    Options::resetToBuiltIn();
    Options::useRTMP = false;
    Options::videosBaseURL = folder.path() + "/";

    const std::vector<std::pair<QString, QString>> cases = {{"MISSING.flv", ": no such file"},
                                                            {"EMPTY.flv", ": the file is empty"},
                                                            {"CUT.flv", ": it stops at "}};
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name.toStdString());
        expectSaidOnceWhileItsSectionLastsItsLength(name, name + reason);
    }
    Options::resetToBuiltIn();
}

// A web server that gives something else than a playlist for a film's master playlist:
// no wait for the server mends it, so the film is said as a local one is.
TEST(RealHlsFilmsTest, AMasterPlaylistThatIsNotOneIsSaidOnceAndItsSectionLastsItsLength) {
    if (!RealServers::available())
        GTEST_SKIP() << RealServers::skipMessage().toStdString();
    useFilmsOf(Source::Hls, {300, 1000});
    expectSaidOnceWhileItsSectionLastsItsLength(
        "NOT_HLS.flv",
        Options::videosBaseURL + "NOT_HLS.m3u8: not an HLS playlist (unrecognized file format)");
    Options::resetToBuiltIn();
}

// A master playlist that names a variant playlist the server does not have: FFmpeg
// would play another variant without a word. The player leaves that rendition out and
// goes on at the next lower one, or the next higher when there is none, says so, and
// never steps up to it again. 01_INTRO's renditions: 320 x 180 at 300 kbit/s, 640 x 360
// at 1000.
TEST(RealHlsFilmsTest, ARenditionWhoseVariantPlaylistIsMissingGivesWayToAnotherForGood) {
    if (!RealServers::available())
        GTEST_SKIP() << RealServers::skipMessage().toStdString();
    struct Case {
        QString film;
        double throughputKbps; // measured before: 10000 starts at 1000 kbit/s
        int from, to;
        int width;
    };
    for (const Case& c :
         {Case{"NO_1000_VARIANT", 10000, 1000, 300, 320}, Case{"NO_300_VARIANT", 0, 300, 1000, 640}}) {
        SCOPED_TRACE(c.film.toStdString());
        useFilmsOf(Source::Hls, {300, 1000});
        RenditionSwitcher::recordThroughput(c.throughputKbps);
        TestStage test;
        LogCapture log;
        StreamVideoUI::CmdActionSgnl cmdActionSgnl;
        StreamVideoUI ui(cmdActionSgnl, 640, 360);
        ui.init();
        const auto film = TestVideos::withCueFile(c.film + ".flv", RealServers::mediaDir() + "01_INTRO.xml");
        ui.setVideos(film, nullptr, film);
        ui.play();
        const MediaPlayer& media = ui.currentPlayer()->mediaPlayer();
        const QString master = Options::videosBaseURL + c.film + ".m3u8";
        const QString missing = QString("%1%2_%3.m3u8").arg(Options::videosBaseURL, c.film).arg(c.from);
        ASSERT_TRUE(RealServers::waitFor([&] {
            return media.pictureCurrent() && ui.streamTime() > 1 && media.mediaWidth() > 0;
        })) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(
            log.contains(QString("media: %1: no variant playlist for %2 kbit/s (%3): that rendition is "
                                 "left out")
                             .arg(master)
                             .arg(c.from)
                             .arg(missing)))
            << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.contains(QString("media: %1: rendition %2 -> %3 kbit/s, its variant playlist missing")
                                     .arg(master)
                                     .arg(c.from)
                                     .arg(c.to)));
        EXPECT_EQ(media.bitrateForIndex(media.currentStreamIndex()), c.to);
        EXPECT_TRUE(log.contains(QString("Bitrate: %1 %2").arg(c.to).arg(c.film)));
        EXPECT_EQ(media.mediaWidth(), c.width) << "the variant played is the one said";

        // A fast link and a steady buffer do not bring the rendition left out back.
        RenditionSwitcher::recordThroughput(10000);
        test.advance(RenditionSwitcher::STEADY_SECONDS);
        RealServers::waitFor([] { return false; }, 1);
        EXPECT_EQ(media.bitrateForIndex(media.currentStreamIndex()), c.to);
        EXPECT_TRUE(log.lines().filter(QString("-> %1 kbit/s").arg(c.from)).isEmpty());
    }
    Options::resetToBuiltIn();
}

namespace {
// A picture the player shows, with when (wall milliseconds) the main thread was free to
// paint it, and at which moment of the film the player says it is.
struct Shown {
    qint64 atMs;
    double filmSeconds;
    QImage picture;
};

double meanGrey(const QImage& picture) {
    const QImage small = picture.scaled(32, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double total = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            total += qGray(small.pixel(x, y));
    return total / (small.width() * small.height());
}
} // namespace

// Over HLS the variant of the next rendition opens on a core of its own, ahead, and
// takes over when playback gets there: the pictures around the change are each the
// film's own at the moment said, none black, none held while the variant opens or while
// the core played before is let go.
TEST_F(RealHlsRenditionChangeTest, GoesOnFromPictureToPictureWithoutAJumpOrAPause) {
    MediaPlayer& media = this->media();
    ASSERT_TRUE(RealServers::waitFor([&] { return ui.streamTime() > 0.5 && !media.buffering(); }));
    QElapsedTimer clock;
    clock.start();
    std::vector<Shown> shown;
    // A picture reaches the screen once the main thread is back in its event loop.
    QObject painter;
    media.pictureSgnl.add([&] {
        shown.push_back({-1, ui.streamTime(), media.picture().copy()});
        QMetaObject::invokeMethod(
            &painter, [&, index = shown.size() - 1] { shown[index].atMs = clock.elapsed(); },
            Qt::QueuedConnection);
    });

    RenditionSwitcher::recordThroughput(10000);
    test.advance(RenditionSwitcher::STEADY_SECONDS);
    ASSERT_TRUE(RealServers::waitFor([&] { return media.picture().width() == 640; }));
    ASSERT_TRUE(
        RealServers::waitFor([&] { return shown.back().picture.width() == 640 && shown.size() > 8; }));
    ASSERT_TRUE(RealServers::waitFor(
        [&] { return shown.back().filmSeconds > shown.front().filmSeconds + 2 && shown.back().atMs >= 0; }));
    EXPECT_TRUE(log.contains("media: " + Options::videosBaseURL +
                             "01_INTRO.m3u8: rendition 300 -> 1000 kbit/s, throughput 10000 kbit/s"));
    EXPECT_TRUE(log.contains("Bitrate: 1000 01_INTRO"));

    const auto change =
        std::find_if(shown.begin(), shown.end(), [](const Shown& one) { return one.picture.width() == 640; });
    ASSERT_NE(change, shown.begin());
    const QString film = RealServers::mediaDir() + "01_INTRO.mp4";
    for (auto one = std::max(shown.begin(), change - 3); one != std::min(shown.end(), change + 4); ++one) {
        const QImage picture = one->picture.scaled(320, 180, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_RGB32);
        const QImage there =
            FilmFrames::frameAt(film, one->filmSeconds).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(there.size(), picture.size());
        const double difference = FilmFrames::differenceIn(picture, there, QRect(0, 0, 320, 180));
        const auto before = one == shown.begin() ? one : one - 1;
        std::printf("%s %dx%d at %.3f s, %lld ms after the one before: %.1f from the film's picture there\n",
                    one == change ? "change" : "      ", one->picture.width(), one->picture.height(),
                    one->filmSeconds, one->atMs - before->atMs, difference);
        EXPECT_GT(meanGrey(one->picture), 40) << "no black picture";
        EXPECT_LT(difference, 6) << "the picture of the moment said, at " << one->filmSeconds << " s";
        EXPECT_GE(one->filmSeconds, before->filmSeconds) << "never back";
        EXPECT_LE(one->filmSeconds - before->filmSeconds, 0.1) << "never on by more than two frames";
        EXPECT_LT(one->atMs - before->atMs, 70)
            << "no picture held at the change: each stays up for its own frame (40 ms), not two";
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, RealDynamicStreamingTest, ::testing::Values(Source::Rtmp, Source::Hls),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             return nameOf(info.param).toStdString();
                         });
