// A stream whose server stops in the middle of a section, on the real libmpv and the
// test command's nginx, reached through a relay that the test cuts and restores.
#include "BufferingRecorder.h"
#include "LogCapture.h"
#include "RealMediaFixture.h"
#include "TcpRelay.h"
#include "TestVideos.h"
#include "common/Options.h"
#include "media/StreamVideoUI.h"
#include "waveform_data/WaveFormVO.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {
// About one and a half times what the 300 kb/s rendition needs: the player holds a
// second or two of it ahead, not the whole clip. The server comes back on a fast link:
// over one this slow, libmpv's demuxer meets the end of the file after a seek outside
// its cache, and the player is left at the clip's end.
constexpr qint64 SLOW_LINK_BYTES_PER_SECOND = 80'000;

class RealReconnectTest : public RealMediaFixture {
protected:
    void SetUp() override {
        RealMediaFixture::SetUp();
        if (IsSkipped())
            return;
        relay = std::make_unique<TcpRelay>(QUrl(RealServers::rtmpBase()).port());
        ASSERT_TRUE(relay->listening());
        relay->limitTo(SLOW_LINK_BYTES_PER_SECOND);
        Options::resetToBuiltIn();
        Options::useLocalMedia = false;
        Options::useRTMP = true;
        Options::videosBitRates = {300};
        Options::videosBaseURL = QString("rtmp://127.0.0.1:%1/vod/").arg(relay->port());
        video = TestVideos::withCueFile("04B_RH.flv", RealServers::mediaDir() + "04B_RH.xml");
        ui = std::make_unique<StreamVideoUI>(cmdActionSgnl, 640, 360);
        ui->init();
        ui->setDocView(&screen);
        cmdActionSgnl.add([this](const std::shared_ptr<ActionSgnlVO>& action) {
            reached << action->dataAs<std::shared_ptr<CuePointVO>>()->name;
        });
    }
    void TearDown() override {
        ui.reset();
        Options::resetToBuiltIn();
    }

    // Waits on the event loop while the project clock runs a frame a turn, so that the
    // player's waits on that clock pass too.
    bool waitRunningTheClock(const std::function<bool()>& done) {
        return RealServers::waitFor(
            [&] {
                test.driver.step();
                return done();
            },
            30);
    }
    int linesWith(const QString& text) const { return int(log.lines().filter(text).size()); }

    LogCapture log;
    std::unique_ptr<TcpRelay> relay;
    StreamVideoUI::CmdActionSgnl cmdActionSgnl;
    QStringList reached;
    BufferingRecorder screen;
    std::shared_ptr<VideoVO> video;
    std::unique_ptr<StreamVideoUI> ui;
};
} // namespace

TEST_F(RealReconnectTest, AStreamWhoseServerStopsBuffersAndGoesOnWhereItStoppedOnceTheServerIsBack) {
    ui->setVideos(video, nullptr, video);
    ui->play();
    const MediaPlayer& media = ui->currentPlayer()->mediaPlayer();
    ASSERT_TRUE(RealServers::waitFor([&] { return ui->streamTime() > 1 && !media.buffering(); }));

    relay->cut();
    ASSERT_TRUE(waitRunningTheClock([&] { return linesWith(" broke off at ") > 0; }));
    const double stoppedAt = ui->streamTime();
    EXPECT_TRUE(media.buffering());
    ASSERT_FALSE(screen.reports.empty());
    EXPECT_TRUE(screen.reports.back()) << "the screen shows buffering";
    const size_t reportsAtBreak = screen.reports.size();

    // While the server is down every attempt fails, and the viewer goes on waiting.
    const QString address = Options::videosBaseURL + "04B_RH_300";
    ASSERT_TRUE(waitRunningTheClock([&] { return linesWith("Error: " + address + ": ") >= 2; }));
    EXPECT_TRUE(media.buffering());
    EXPECT_EQ(screen.reports.size(), reportsAtBreak) << "buffering is not withdrawn between attempts";
    EXPECT_FALSE(reached.contains("end")) << "a stream that broke off has not ended";
    EXPECT_EQ(ui->streamTime(), stoppedAt);

    relay->limitTo(0);
    relay->restore();
    ASSERT_TRUE(waitRunningTheClock([&] { return !media.buffering(); }));
    EXPECT_FALSE(screen.reports.back());
    ASSERT_TRUE(RealServers::waitFor([&] { return ui->streamTime() != stoppedAt; }))
        << "the reopened stream tells its position";
    EXPECT_NEAR(ui->streamTime(), stoppedAt, 1) << "it goes on where it stopped, not from its start";
    ASSERT_TRUE(waitRunningTheClock([&] { return reached.contains("end"); }));
    EXPECT_EQ(reached, QStringList({"04b_rh_t_01", "04b_rh_t_03", "04b_rh_t_05", "end"}))
        << "stopped at " << stoppedAt;
}
