/*
 * Drives the two-player video layer with fake streams, on a clock the tests advance by hand, and
 * checks which stream is current, where it stands and what is passed on. Many tests call
 * startPair() and then loadOther(), which leaves the lower stream playing from its cue point at 1
 * s and the upper one loaded but paused. The effects of a call on ui are then read from the fake
 * players' seeks, loads and volume, the recorded actions, the StreamEvent signal and the screen's
 * reports and errors. Recorders are often cleared or created after the setup, so that a check sees
 * just what the call under test caused.
 */
#include "FakeStreamsFixture.h"

#include "ScenePointer.h"
#include "common/Connectivity.h"
#include "common/Options.h"

#include <cmath>

namespace {
class StreamVideoUITest : public FakeStreamsFixture {
protected:
    // A two-stream section as the screen passes it: its second video (the lower
    // stream) first, its first (the upper stream) second; the lower stream is default.
    void startPair() {
        // On fresh players the first argument goes to the lower player, so lowerVideo sits in
        // lowerPlayer() in the tests built on this. It has to be current before startCurrent() can
        // start it.
        ui->setVideos(lowerVideo, upperVideo, lowerVideo);
        startCurrent("04b_rh_t_01");
    }
    StreamVideoPlayer* other() const {
        // Worked out afresh at each call, so after a switch it gives the player just left. With no
        // current player the comparison fails and the lower player is returned, so setVideos() has
        // to run first where the upper one is meant.
        return ui->currentPlayer() == ui->lowerPlayer() ? ui->upperPlayer() : ui->lowerPlayer();
    }
    // Loads the other stream and leaves it paused, as a preview would.
    void loadOther() {
        // The load is finished while the other stream is the one shown. This is no switch:
        // currentPlayer() stays the same throughout.
        ui->showInactiveVideo();
        fakeOf(other()).finishLoad(6);
        ui->showActiveVideo();
    }
    // Reduces each event to a video id and a cue point name, so that a whole sequence of starts
    // can be compared at once. The text "(none)" keeps a resumed stream apart from one started at
    // a part.
    std::vector<std::pair<QString, QString>> starts(const SignalSpy<const StreamEvent&>& spy) const {
        std::vector<std::pair<QString, QString>> list;
        for (const auto& [event] : spy.calls())
            list.emplace_back(event.video ? event.video->id : QString(),
                              event.cuePoint ? event.cuePoint->name : "(none)");
        return list;
    }
};
} // namespace

TEST_F(StreamVideoUITest, ThePictureCoversTheWindowWithASixteenByNineHeight) {
    struct Case {
        double windowWidth, windowHeight;
        double x, y, width, height;
    };
    ui->setVideos(upperVideo, nullptr, nullptr);
    // The expected x is half the overhang cut toward zero: (1000 - 1423.5) / 2 = -211.75 gives
    // -211, where rounding would give -212. Positions are compared exactly, sizes within 0.05.
    for (const Case& c : {Case{1920, 1080, 0, 0, 1921.7, 1081.0}, Case{1000, 800, -211, 0, 1423.5, 800.7},
                          Case{1024, 768, -171, 0, 1366.5, 768.7}}) {
        ui->onResize(c.windowWidth, c.windowHeight);
        const VideoSurface* area = ui->displayArea();
        EXPECT_EQ(area->x(), c.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(area->y(), c.y);
        EXPECT_NEAR(area->width(), c.width, 0.05);
        EXPECT_NEAR(area->height(), c.height, 0.05);
    }
}

TEST_F(StreamVideoUITest, SetVideosChoosesPlayersAndTheCurrentOne) {
    const auto third = TestVideos::make("05_NEXT.flv", {});
    struct Case {
        const char* name;
        std::shared_ptr<VideoVO> first, second, byDefault;
        std::shared_ptr<VideoVO> lower, upper, current;
    };
    // The rows run in order on the same two players, and what a player holds from the row before
    // decides the next result. In row four the upper player has held lowerVideo since row one, so
    // it keeps it and the new video takes the lower player, although on fresh players the first
    // video goes to the lower one.
    const std::vector<Case> cases = {
        {"default passed second: its holder is current", upperVideo, lowerVideo, lowerVideo, upperVideo,
         lowerVideo, lowerVideo},
        {"other default: the first video's holder", upperVideo, lowerVideo, upperVideo, upperVideo,
         lowerVideo, upperVideo},
        {"no default", upperVideo, lowerVideo, nullptr, upperVideo, lowerVideo, upperVideo},
        {"the upper player keeps the first video", lowerVideo, third, nullptr, third, lowerVideo, lowerVideo},
        {"one video the upper player holds: the lower one closes", lowerVideo, nullptr, nullptr, nullptr,
         lowerVideo, lowerVideo},
        {"then that video passed first again", lowerVideo, nullptr, lowerVideo, nullptr, lowerVideo,
         lowerVideo},
        {"a new single video goes to the lower player", third, nullptr, third, third, nullptr, third},
    };
    for (const Case& c : cases) {
        const auto current = ui->setVideos(c.first, c.second, c.byDefault);
        EXPECT_EQ(ui->lowerPlayer()->getVideo(), c.lower) << c.name;
        EXPECT_EQ(ui->upperPlayer()->getVideo(), c.upper) << c.name;
        // Without a default the first video passed becomes current, as in row three, where
        // upperVideo is returned.
        EXPECT_EQ(current, c.current) << c.name;
        EXPECT_EQ(ui->currentPlayer()->getVideo(), c.current) << c.name;
    }
}

TEST_F(StreamVideoUITest, AStreamContinuingIntoTheNextSectionIsNotReloaded) {
    startPair();
    test.advance(1);
    const double before = ui->streamTime();
    // lowerVideo belongs to both sections, so its player keeps it together with its position, and
    // just the upper player is emptied. A reload would raise loadCount() to 2.
    ui->setVideos(lowerVideo, nullptr, lowerVideo);
    EXPECT_EQ(ui->upperPlayer()->getVideo(), nullptr);
    EXPECT_EQ(ui->currentPlayer(), ui->lowerPlayer());
    EXPECT_EQ(fakeOf(ui->lowerPlayer()).loadCount(), 1);
    EXPECT_DOUBLE_EQ(ui->streamTime(), before);
}

TEST_F(StreamVideoUITest, PlayStartsAtTheCuePointAndReportsIt) {
    // Connected before startPair(), because the start to be recorded happens inside that call.
    SignalSpy<const StreamEvent&> started(ui->streamEventSgnl);
    startPair();
    EXPECT_EQ(starts(started), (std::vector<std::pair<QString, QString>>{{"04B_RH.flv", "04b_rh_t_01"}}));
    EXPECT_EQ(actionTypes(), QStringList{"cuePointAttained"});
    EXPECT_EQ(lastActionCuePoint("cuePointAttained")->time, 1);
    EXPECT_EQ(fakeOf(ui->currentPlayer()).seeks(), std::vector<double>{1});
    EXPECT_TRUE(ui->isLowerPlayer());
    EXPECT_TRUE(log.contains("Attached player: media/video/04B_RH.flv"));
    EXPECT_EQ(ui->displayArea()->attached(), &fakeOf(ui->currentPlayer()));

    // currentTime() counts from the cue point the stream was started at, streamTime() from the
    // beginning of the stream: half a second after the cue point at 1 s they read 0.5 and 1.5.
    test.advance(0.5);
    EXPECT_NEAR(ui->currentTime(), 0.5, 1e-9);
    EXPECT_NEAR(ui->streamTime(), 1.5, 1e-9);
}

TEST_F(StreamVideoUITest, WithoutACurrentPlayerTimesAreNotNumbers) {
    // setVideos() has not been called, so no player is current. NaN compares unequal even to
    // itself, hence std::isnan() and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(ui->currentTime()));
    EXPECT_TRUE(std::isnan(ui->streamTime()));
    EXPECT_TRUE(std::isnan(ui->sequenceDuration()));
}

TEST_F(StreamVideoUITest, CuePointsOfTheCurrentStreamBecomeActionsAndTheOthersAreDropped) {
    startPair();
    loadOther();
    actions.clear();
    log.clear();
    ui->showInactiveVideo(); // the upper stream plays unseen... and unheard
    EXPECT_EQ(other()->volume(), 0);
    // Takes the current stream from 1 s to 3 s, past its next cue point, while the other stream
    // plays too. The single action expected carries the current stream's cue name, so nothing of
    // the other stream got through.
    test.advance(2);
    EXPECT_EQ(actionTypes(), QStringList{"cuePointAttained"});
    EXPECT_EQ(lastActionCuePoint("cuePointAttained")->name, "04b_rh_t_03");
    EXPECT_TRUE(log.contains("Other Stream still playing."));
}

TEST_F(StreamVideoUITest, ASwitchForwardRestartsTheOtherStreamAtItsPartAndABackSwitchResumes) {
    startPair();
    loadOther();
    test.advance(0.5);
    // Created once the pair is running, so its list holds just the two switches made below.
    SignalSpy<const StreamEvent&> started(ui->streamEventSgnl);
    actions.clear();

    // The number is an index, counted from 0, into the cue points of the video switched to: 1
    // picks 04h_rh_m_04 at 3 s, regardless of the lower stream standing at 1.5 s.
    ui->switchVideoForward(upperVideo, 1);
    EXPECT_EQ(ui->currentPlayer(), ui->upperPlayer());
    EXPECT_FALSE(ui->isLowerPlayer());
    EXPECT_TRUE(fakeOf(ui->lowerPlayer()).paused());
    EXPECT_EQ(ui->currentPlayer()->volume(), 1);
    EXPECT_NEAR(ui->streamTime(), 3, 1e-9);
    EXPECT_EQ(actionTypes(), QStringList{"cuePointAttained"});
    EXPECT_EQ(lastActionCuePoint("cuePointAttained")->name, "04h_rh_m_04");
    EXPECT_EQ(ui->displayArea()->attached(), &fakeOf(ui->upperPlayer()));

    test.advance(1);
    actions.clear();
    // The upper stream has run on from 3 s meanwhile, but the lower one was paused at 1.5 s. A
    // back switch names no part, so its start is reported without a cue point and raises no
    // action.
    ui->switchVideoBack(lowerVideo);
    EXPECT_EQ(ui->currentPlayer(), ui->lowerPlayer());
    EXPECT_NEAR(ui->streamTime(), 1.5, 1e-9) << "the stream goes on where it was paused";
    EXPECT_TRUE(actionTypes().isEmpty());
    EXPECT_EQ(starts(started), (std::vector<std::pair<QString, QString>>{{"04H_RH.flv", "04h_rh_m_04"},
                                                                         {"04B_RH.flv", "(none)"}}));
    EXPECT_EQ(ui->displayArea()->attached(), &fakeOf(ui->lowerPlayer()));
}

TEST_F(StreamVideoUITest, ASwitchToAPartWithoutCuePointPlaysTheStreamFromTheStart) {
    startPair();
    loadOther();
    SignalSpy<const StreamEvent&> started(ui->streamEventSgnl);
    actions.clear();
    // An index of -1 means that the part has no cue point: the stream begins at 0 s, not at its
    // first cue point, and no action follows, though the start is still signalled.
    ui->switchVideoForward(upperVideo, -1);
    EXPECT_EQ(ui->currentPlayer(), ui->upperPlayer());
    EXPECT_EQ(ui->currentPlayer()->startCuePointName(), std::nullopt);
    EXPECT_NEAR(ui->streamTime(), 0, 1e-9);
    EXPECT_TRUE(actionTypes().isEmpty());
    EXPECT_EQ(starts(started), (std::vector<std::pair<QString, QString>>{{"04H_RH.flv", "(none)"}}));
}

TEST_F(StreamVideoUITest, OperationsForAVideoTheOtherPlayerDoesNotHoldDoNothing) {
    startPair();
    loadOther();
    const auto stranger = TestVideos::make("09_OTHER.flv", {{1, "x"}});
    log.clear();
    // None of these four calls names the video in the other player: stranger is in neither player
    // and lowerVideo is in the current one. They are dropped without even a log line.
    ui->switchVideoForward(stranger, 0);
    ui->switchVideoBack(lowerVideo);
    ui->preloadNextPart(lowerVideo, 1);
    ui->preloadNextPart(stranger, 1);
    EXPECT_EQ(ui->currentPlayer(), ui->lowerPlayer());
    EXPECT_TRUE(log.lines().isEmpty());

    // The upper player does hold this video, so it seeks to cue point 2 at 4.5 s. As this is its
    // one recorded seek, the calls above moved nothing.
    ui->preloadNextPart(upperVideo, 2);
    EXPECT_EQ(fakeOf(ui->upperPlayer()).seeks(), std::vector<double>{4.5});
}

TEST_F(StreamVideoUITest, SeekVideoMovesTheCurrentStreamToAPart) {
    startPair();
    actions.clear();
    // Index 2 of the playing stream is its cue point at 4 s, and arriving there by a seek is
    // reported as an action just as at a start.
    ui->seekVideo(2);
    EXPECT_NEAR(ui->streamTime(), 4, 1e-9);
    EXPECT_EQ(lastActionCuePoint("cuePointAttained")->name, "04b_rh_t_05");
    EXPECT_EQ(ui->currentPlayer(), ui->lowerPlayer());
}

TEST_F(StreamVideoUITest, OnlyTheCurrentStreamsBufferingReachesTheScreen) {
    startPair();
    loadOther();
    screen.reports.clear();
    fakeOf(other()).setStalled(true);
    EXPECT_TRUE(screen.reports.empty());
    EXPECT_TRUE(log.contains("buffering true media/video/04H_RH.flv"));
    fakeOf(ui->currentPlayer()).setStalled(true);
    EXPECT_EQ(screen.reports, std::vector<bool>{true});
}

TEST_F(StreamVideoUITest, ClicksBecomeVideoClickedUnlessPanningOrDisconnected) {
    Options::useRTMP = true; // the connectivity flag matters only while streaming
    ScenePointer pointer(*test.stage.scene());
    struct Case {
        bool panning, connected, dispatches;
    };
    // No stream is started, so the click is handled without a current player. Both flags outlast a
    // row and are therefore set in each one; either alone is enough to hold the click back.
    for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false},
                          Case{true, false, false}}) {
        actions.clear();
        ui->setPanning(c.panning);
        Connectivity::setConnected(c.connected);
        pointer.click({500, 400});
        EXPECT_EQ(actionTypes(), c.dispatches ? QStringList{"videoClicked"} : QStringList{})
            << "panning " << c.panning << " connected " << c.connected;
    }
}

TEST_F(StreamVideoUITest, PauseHoldsBothStreamsAndResumeGoesOnWithoutACuePoint) {
    startPair();
    loadOther();
    test.advance(1);
    ui->pause();
    // The stream stands at 2 s after one second of play from the cue point. These two seconds must
    // not count, so one more second after resume() ends at 3 s.
    test.advance(2);
    EXPECT_NEAR(ui->streamTime(), 2, 1e-9);
    EXPECT_TRUE(fakeOf(other()).paused());
    SignalSpy<const StreamEvent&> started(ui->streamEventSgnl);
    ui->resume();
    test.advance(1);
    EXPECT_NEAR(ui->streamTime(), 3, 1e-9);
    EXPECT_EQ(starts(started), (std::vector<std::pair<QString, QString>>{{"04B_RH.flv", "(none)"}}));
}

TEST_F(StreamVideoUITest, AFilmThatFailedIsToldOnceAndNeverSwitchedToWhileTheStreamPlayingGoesOn) {
    startPair();
    ui->showInactiveVideo();
    actions.clear();
    // The load that fails is the preview's, so no action is raised for the section, but the screen
    // is still told once, with the file's name.
    fakeOf(other()).failLoad();
    EXPECT_TRUE(actionTypes().isEmpty()) << "the preview of the other stream failed: the section goes on";
    ASSERT_EQ(screen.errors.size(), 1u);
    EXPECT_TRUE(screen.errors[0].endsWith("04H_RH.flv: loading failed"));
    EXPECT_FALSE(ui->isPlayable(upperVideo));
    ui->showActiveVideo();

    // Two rounds, since a refusal the first time does not prove one the second time. Neither
    // direction may change the current player, open the file again or add a second error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ui->switchVideoForward(upperVideo, 1);
        ui->switchVideoBack(upperVideo);
    }
    EXPECT_EQ(ui->currentPlayer(), ui->lowerPlayer());
    EXPECT_EQ(fakeOf(ui->upperPlayer()).loadCount(), 1) << "never opened again";
    EXPECT_EQ(ui->displayArea()->attached(), &fakeOf(ui->lowerPlayer()));
    test.advance(1);
    EXPECT_NEAR(ui->streamTime(), 2, 1e-9) << "the stream playing goes on";
    EXPECT_EQ(screen.errors.size(), 1u);
}

TEST_F(StreamVideoUITest, AMissingOrEmptyFileIsNotSwitchedToAndNeverOpened) {
    ui->setVideos(lowerVideo, upperVideo, lowerVideo);
    // Set after setVideos(), because other() gives the upper player once lowerVideo is current,
    // and before the start, so that the file already counts as unplayable when playback begins.
    fakeOf(other()).unplayableReason = "no such file";
    startCurrent("04b_rh_t_01");
    EXPECT_FALSE(ui->isPlayable(upperVideo));
    EXPECT_TRUE(ui->isPlayable(lowerVideo));
    ui->switchVideoForward(upperVideo, 1);
    EXPECT_EQ(ui->currentPlayer(), ui->lowerPlayer());
    // A load that fails leaves a count of 1; this file is refused ahead of any load, so the count
    // stays 0.
    EXPECT_EQ(fakeOf(ui->upperPlayer()).loadCount(), 0);
    EXPECT_TRUE(screen.errors.empty()) << "told when it is played, not when a switch is refused";
}
