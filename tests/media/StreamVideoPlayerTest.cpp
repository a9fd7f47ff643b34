/*
 * Runs the stream player on fake media, where a load ends when the test says so and time passes
 * when it advances the clock. A test gives the view's current player a video and calls play(),
 * which hands the fake a source. finishLoad(6) then makes that a six-second film, or failLoad()
 * refuses it, and test.advance() moves playback on. Results are read from the fake (its source,
 * seeks and load count), the log, the buffering and error reports on the screen, and the player's
 * stream events. Reports and log lines left by loading are cleared where a test goes on to compare
 * them exactly.
 */
#include "FakeStreamsFixture.h"

#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "engine/media/RenditionSwitcher.h"

#include <cmath>

namespace {
class StreamVideoPlayerTest : public FakeStreamsFixture {
protected:
    // The lower player, current, holding the upper stream's video.
    StreamVideoPlayer& playerWith(const std::shared_ptr<VideoVO>& video) {
        // The current player is asked for after the videos are set, because setVideos() can give
        // that role to another player, as it does for a film opened ahead. A reference taken
        // earlier could point at the wrong one.
        ui->setVideos(video, nullptr, nullptr);
        return *ui->currentPlayer();
    }
    // Names in the order of their events. An event without a cue point becomes "(none)", so it
    // shows up as a difference in the comparison instead of being dropped.
    std::vector<QString> reachedNames(const SignalSpy<const StreamEvent&>& spy) const {
        std::vector<QString> names;
        for (const auto& [event] : spy.calls())
            names.push_back(event.cuePoint ? event.cuePoint->name : QString("(none)"));
        return names;
    }
};
} // namespace

TEST_F(StreamVideoPlayerTest, ASeekWithinHalfASecondDoesNotSeekNorReportBuffering) {
    Options::useRTMP = true;
    StreamVideoPlayer& player = playerWith(upperVideo);
    player.play();
    fakeOf(&player).finishLoad(6);
    test.advance(2);
    // Loading has already reported buffering and written to the log; both are emptied so that the
    // exact comparisons below cover the seeks alone.
    screen.reports.clear();
    log.clear();

    // Playback is at 2, so both targets are exactly 0.5 away: the limit itself still counts as
    // near enough, in either direction. The first call leaves the position at 2, so the second is
    // measured from there too.
    player.seek(2.5);
    player.seek(1.5);
    EXPECT_EQ(log.lines(), QStringList({"Did not seek", "Did not seek"}));
    EXPECT_TRUE(fakeOf(&player).seeks().empty());
    EXPECT_TRUE(screen.reports.empty());

    // 0.6 away is past the limit, so this one seeks, and buffering is announced by the player
    // itself before any stall of the media.
    player.seek(2.6);
    EXPECT_TRUE(log.containsInOrder({"Forcing buffering", "buffering true 04H_RH"}));
    EXPECT_EQ(screen.reports, std::vector<bool>{true});
}

TEST_F(StreamVideoPlayerTest, CuePointNamesAreFoundWhateverTheirCase) {
    StreamVideoPlayer& player = playerWith(upperVideo);
    // The upper film has an end cue point of its own, at 4.5. It must win over the one made up at
    // the media's duration, which would be at 6.
    const auto end = player.getCuePointWithName("END");
    ASSERT_TRUE(end);
    EXPECT_EQ(end, player.cuePoints()->at(2)) << "the file's cue point, not a made-up one";
    EXPECT_EQ(end->time, 4.5);
    EXPECT_EQ(player.getCuePointWithName("04h_rh_m_04")->index, 1);
    EXPECT_FALSE(player.getCuePointWithName(QString()));
    EXPECT_FALSE(player.getCuePointWithName(std::nullopt));
    EXPECT_FALSE(player.getCuePointWithName("missing"));
}

TEST_F(StreamVideoPlayerTest, CuePointsAreReportedAsPlaybackPassesThemAndTheEndAsEnd) {
    StreamVideoPlayer& player = playerWith(lowerVideo);
    SignalSpy<const StreamEvent&> reached(player.streamEventSgnl);
    player.play();
    fakeOf(&player).finishLoad(6);
    // The lower film's cue points are at 1, 2.5 and 4 and the media lasts 6, so seven seconds pass
    // them all and the end.
    test.advance(7);

    EXPECT_EQ(reachedNames(reached),
              (std::vector<QString>{"04b_rh_t_01", "04b_rh_t_03", "04b_rh_t_05", "end"}));
    const StreamEvent& last = std::get<0>(reached.last());
    EXPECT_EQ(last.type, StreamEvent::CUEPOINT_ATTAINED);
    EXPECT_EQ(last.video, lowerVideo);
    EXPECT_EQ(last.cuePoint->time, 6) << "made up at the media's duration";
    // The index -1 tells a made-up cue point from those of the file, which have their place in its
    // list.
    EXPECT_EQ(last.cuePoint->index, -1);
    EXPECT_EQ(last.cuePoint->video, lowerVideo.get());
}

TEST_F(StreamVideoPlayerTest, TheCuePointASeekLandsOnIsNotReportedAgain) {
    StreamVideoPlayer& player = playerWith(lowerVideo);
    SignalSpy<const StreamEvent&> reached(player.streamEventSgnl);
    player.seekToCuePoint("04b_rh_t_03", std::nullopt);
    player.play();
    fakeOf(&player).finishLoad(6);
    // From 2.5 this reaches 4.1, just past the cue point at 4. The one at 2.5, where the seek
    // landed, must stay out of the list.
    test.advance(1.6);
    EXPECT_EQ(reachedNames(reached), (std::vector<QString>{"04b_rh_t_05"}));
}

TEST_F(StreamVideoPlayerTest, ASectionWithoutEndCuePointLastsUntilTheMediaEndsOnceKnown) {
    StreamVideoPlayer& player = playerWith(lowerVideo);
    player.seekToCuePoint("04B_RH_T_03", std::nullopt);
    EXPECT_EQ(player.sectionStartTime(), 2.5);
    // NaN stands for a length not known yet, so it has to be tested with isnan: a comparison with
    // NaN for equality is false even against itself.
    EXPECT_TRUE(std::isnan(player.sectionDuration()));
    player.seekToCuePoint("04B_RH_T_03", "end");
    EXPECT_TRUE(std::isnan(player.sectionDuration())) << "the made-up end waits for the duration too";

    player.play();
    EXPECT_TRUE(log.contains("Could not seek"));
    fakeOf(&player).finishLoad(6);
    EXPECT_EQ(fakeOf(&player).seeks(), std::vector<double>{2.5}) << "the seek is applied once seekable";
    // The media's 6 less the start at 2.5.
    EXPECT_DOUBLE_EQ(player.sectionDuration(), 3.5);
    // Both ends are now cue points of the file, at 1 and 4, so the length is their difference and
    // the media's duration plays no part.
    player.seekToCuePoint("04B_RH_T_01", "04b_rh_t_05");
    EXPECT_DOUBLE_EQ(player.sectionDuration(), 3);
}

TEST_F(StreamVideoPlayerTest, StreamingBuildsOneRenditionPerRateWithTheMobileRuleForUpperStreams) {
    struct Case {
        bool mobile;
        QList<int> rates;
        QString file;
        QStringList expectedNames;
        bool logsChange;
    };
    // On a mobile device a lone rate of 1000 becomes 300 for the upper film, whatever the case of
    // its name. The lower film, a desktop, or a list of several rates keeps the rates as set, and
    // the names follow the order of that list.
    const std::vector<Case> cases = {
        {true, {1000}, "04H_RH.flv", {"04H_RH_300"}, true},
        {true, {1000}, "04h_rh.flv", {"04h_rh_300"}, true},
        {true, {1000}, "04B_RH.flv", {"04B_RH_1000"}, false},
        {false, {1000}, "04H_RH.flv", {"04H_RH_1000"}, false},
        {true, {300, 1000}, "04H_RH.flv", {"04H_RH_300", "04H_RH_1000"}, false},
        {false,
         {300, 1000, 2000, 3000},
         "01_INTRO.flv",
         {"01_INTRO_300", "01_INTRO_1000", "01_INTRO_2000", "01_INTRO_3000"},
         false},
    };
    Options::useRTMP = true;
    Options::videosBaseURL = "rtmp://127.0.0.1/cfx/st/";
    for (const Case& c : cases) {
        DeviceUtils::setMobileOverride(c.mobile);
        Options::videosBitRates = c.rates;
        // Without this, a "changed rate" line from an earlier case would satisfy the check of a
        // later one.
        log.clear();
        StreamVideoPlayer& player = playerWith(TestVideos::make(c.file, {}));
        player.play();
        const MediaSource& source = fakeOf(&player).source();
        EXPECT_EQ(source.kind, MediaSource::Kind::DynamicStreaming);
        EXPECT_EQ(source.url, Options::videosBaseURL);
        QStringList names;
        for (const MediaRendition& rendition : source.renditions)
            names << rendition.streamName;
        EXPECT_EQ(names, c.expectedNames) << c.file.toStdString() << " mobile " << c.mobile;
        EXPECT_EQ(log.contains("changed rate for " + c.file.section('.', 0, 0)), c.logsChange);
    }
}

// The same renditions, as the variants of one master playlist per film on a web server.
TEST_F(StreamVideoPlayerTest, StreamingFromAWebAddressOpensTheFilmsHlsMasterPlaylist) {
    struct Case {
        QString base;
        bool mobile;
        QList<int> rates;
        std::vector<int> expectedRates;
    };
    // The scheme is recognised in capitals too, the rates keep the order they are set in even when
    // it descends, and the mobile rule for a lone rate holds here as well.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080/hls/", false, {300, 1000}, {300, 1000}},
        {"HTTPS://cdn.example.org/films/", false, {3000, 300}, {3000, 300}},
        {"https://cdn.example.org/films/", true, {1000}, {300}},
    };
    // Streaming is switched on by this option for both protocols; the base address then decides,
    // and a web one gives HLS.
    Options::useRTMP = true;
    for (const Case& c : cases) {
        Options::videosBaseURL = c.base;
        Options::videosBitRates = c.rates;
        DeviceUtils::setMobileOverride(c.mobile);
        // Each case makes a video of its own, though the file name repeats: assigning the very
        // same video again would keep the loaded media, and the source of the case before.
        StreamVideoPlayer& player = playerWith(TestVideos::make("04H_RH.flv", {}));
        player.play();
        const MediaSource& source = fakeOf(&player).source();
        EXPECT_EQ(source.kind, MediaSource::Kind::Hls) << c.base.toStdString();
        EXPECT_EQ(source.url, c.base + "04H_RH.m3u8");
        std::vector<int> rates;
        for (const MediaRendition& rendition : source.renditions)
            rates.push_back(rendition.bitrate);
        EXPECT_EQ(rates, c.expectedRates) << c.base.toStdString();
        // Even the last rendition has the master playlist's address, as the variants are reached
        // through it.
        EXPECT_EQ(source.addressOf(int(rates.size()) - 1), c.base + "04H_RH.m3u8");
    }
}

TEST_F(StreamVideoPlayerTest, ProgressiveSourcesOpenTheVideosAddress) {
    Options::useLocalMedia = false;
    Options::videosBaseURL = "http://127.0.0.1:8080/video/";
    StreamVideoPlayer& player = playerWith(upperVideo);
    player.play();
    EXPECT_EQ(fakeOf(&player).source().kind, MediaSource::Kind::Progressive);
    // The file name is joined to the base as it stands, with its extension and no rate added.
    EXPECT_EQ(fakeOf(&player).source().url, "http://127.0.0.1:8080/video/04H_RH.flv");
    EXPECT_TRUE(log.contains("loading http://127.0.0.1:8080/video/04H_RH.flv"));
}

TEST_F(StreamVideoPlayerTest, PreloadingWithoutACuePointAtThatIndexDoesNothing) {
    StreamVideoPlayer& player = playerWith(upperVideo);
    player.play();
    fakeOf(&player).finishLoad(6);
    player.pause();
    log.clear();
    // The film has three cue points, 0 to 2, so 3 is the first index past the end. Not even the
    // "Preloading to" line may be logged.
    for (int index : {-1, 3, 40})
        player.preloadNextPart(index);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_TRUE(fakeOf(&player).seeks().empty());
}

TEST_F(StreamVideoPlayerTest, PreloadingMovesAPausedPlayerToTheCuePointAndLeavesItPaused) {
    StreamVideoPlayer& player = playerWith(upperVideo);
    // Nothing is loaded yet, so the target is logged and the preload then gives up without an
    // error.
    player.preloadNextPart(1);
    EXPECT_TRUE(log.containsInOrder({"Preloading to: 04h_rh_m_04, 3", "Could not preload"}));

    player.play();
    fakeOf(&player).finishLoad(6);
    player.pause();
    player.preloadNextPart(1);
    EXPECT_EQ(fakeOf(&player).seeks(), std::vector<double>{3});
    EXPECT_TRUE(fakeOf(&player).paused());
    // The clock runs on, but a paused player must still be at 3.
    test.advance(1);
    EXPECT_DOUBLE_EQ(player.time(), 3);
}

TEST_F(StreamVideoPlayerTest, AssigningTheSameVideoAgainKeepsItPlayingWhereItIs) {
    StreamVideoPlayer& player = playerWith(upperVideo);
    player.play();
    fakeOf(&player).finishLoad(6);
    test.advance(2);
    player.setVideo(upperVideo);
    test.advance(1);
    // Two seconds before the assignment and one after it: a reload would have started again from
    // 0.
    EXPECT_NEAR(player.time(), 3, 1e-9);
    EXPECT_EQ(fakeOf(&player).loadCount(), 1);

    player.setVideo(lowerVideo);
    EXPECT_FALSE(player.started());
    EXPECT_EQ(player.time(), 0);
    EXPECT_EQ(player.mediaElement(), nullptr);
}

TEST_F(StreamVideoPlayerTest, AMissingMediaSizeReadsAsTheDefault) {
    StreamVideoPlayer& player = playerWith(upperVideo);
    EXPECT_EQ(player.mediaWidth(), 1000);
    EXPECT_EQ(player.mediaHeight(), 562);
    player.play();
    fakeOf(&player).finishLoad(6, 1920, 1080);
    EXPECT_EQ(player.mediaWidth(), 1920);
    EXPECT_EQ(player.mediaHeight(), 1080);
}

TEST_F(StreamVideoPlayerTest, AStallOfADynamicStreamStepsDownAndLogsTheBitrate) {
    Options::useRTMP = true;
    Options::videosBitRates = {300, 1000};
    // Recorded before play(), so that the stream starts at 1000, index 1. With nothing measured it
    // would start at the lowest rendition and have nowhere to step down to.
    RenditionSwitcher::recordThroughput(5000);
    StreamVideoPlayer& player = playerWith(upperVideo);
    player.play();
    fakeOf(&player).finishLoad(6);
    ASSERT_EQ(fakeOf(&player).currentStreamIndex(), 1);
    screen.reports.clear();

    fakeOf(&player).setStalled(true);
    EXPECT_EQ(fakeOf(&player).currentStreamIndex(), 0);
    EXPECT_TRUE(log.containsInOrder({"buffering true 04H_RH", "Bitrate: 300 04H_RH"}));
    // One report for the stall: the change of rendition must not add another.
    EXPECT_EQ(screen.reports, std::vector<bool>{true});
    fakeOf(&player).setStalled(false);
    EXPECT_EQ(screen.reports, (std::vector<bool>{true, false}));
}

TEST_F(StreamVideoPlayerTest, AFilmThatCannotBePlayedStandsInForItselfFromItsStartCuePointOnTheClock) {
    StreamVideoPlayer& player = playerWith(lowerVideo);
    SignalSpy<const StreamEvent&> reached(player.streamEventSgnl);
    player.seekToCuePoint("04b_rh_t_01", "04b_rh_t_05");
    player.play();
    fakeOf(&player).failLoad("no such file");
    EXPECT_TRUE(log.contains("Could not load media/video/04B_RH.flv"));
    ASSERT_EQ(screen.errors.size(), 1u);
    EXPECT_TRUE(screen.errors[0].startsWith("Error: ") &&
                screen.errors[0].endsWith("04B_RH.flv: no such file"))
        << screen.errors[0].toStdString();
    EXPECT_TRUE(player.standingIn());
    ASSERT_FALSE(screen.reports.empty());
    EXPECT_FALSE(screen.reports.back()) << "what waits for the film's data goes on: the curves draw";
    EXPECT_EQ(player.time(), 1) << "it stands in from the start of its section";
    EXPECT_NEAR(player.sectionDuration(), 3, 1e-9);

    // The time is now 2, still short of the cue point at 2.5.
    test.advance(1);
    EXPECT_TRUE(reachedNames(reached).empty()) << "nothing ends at once";
    player.pause();
    test.advance(5);
    EXPECT_NEAR(player.time(), 2, 1e-9) << "a pause holds its time";
    EXPECT_TRUE(reachedNames(reached).empty());
    player.play();
    // From the held 2 this reaches 4.1, past the cue points at 2.5 and 4. Had the pause not held,
    // they would have come during the five seconds above.
    test.advance(2.1);
    EXPECT_EQ(reachedNames(reached), (std::vector<QString>{"04b_rh_t_03", "04b_rh_t_05"}))
        << "its cue points come at their times, the end cue after the section's duration";
    EXPECT_EQ(fakeOf(&player).loadCount(), 1);
    EXPECT_EQ(screen.errors.size(), 1u) << "said once";
}
