/*
 * Times stream switches by driving the dual video view directly on a stage of its own. After the
 * first picture and a first load of the hidden stream, each round preloads a part there, switches
 * forward to it, plays a while and switches back. The waits run the event loop, so that the
 * players go on between the steps, and each figure is a difference of two EventLoop::nowMs()
 * readings.
 */
#include "StreamSwitches.h"

#include "../shared/EventLoop.h"
#include "common/Options.h"
#include "engine/display/Stage.h"
#include "media/StreamVideoUI.h"
#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveFormVO.h"

#include <QFile>
#include <memory>

namespace {
constexpr double PLAY_BETWEEN_SWITCHES_MS = 300;

// A cue file that cannot be opened is parsed as empty text, and a failed parse gives an empty cue
// list.
std::shared_ptr<VideoVO> videoWithCueFile(const QString& mediaFolder, const QString& name) {
    QFile file(mediaFolder + name + ".xml");
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    auto waveForm = std::make_shared<WaveFormVO>(name, "", "");
    auto video = std::make_shared<VideoVO>(name, name + ".mp4", waveForm, nullptr, "", 0);
    waveForm->setCuePoints(
        CuePointsParser::parse(text, video.get(), file.fileName()).value_or(CuePointsParser::CuePointList{}));
    // Built from the cue points set just above, so it has to come second.
    waveForm->setUpWithCuePoints(WaveFormVO::mapOf(waveForm->cuePoints));
    return video;
}

// Just after a switch the display may still hold the other stream's media, so a current picture
// counts only when the attached media is the current player's.
bool pictureReady(const StreamVideoUI& ui) {
    const MediaPlayer* shown = ui.displayArea()->attached();
    return shown && shown == ui.currentPlayer()->mediaElement() && shown->pictureCurrent();
}

StreamSwitches::Result failed(const QString& why) {
    StreamSwitches::Result result;
    result.failure = why;
    return result;
}
} // namespace

StreamSwitches::Result StreamSwitches::run(int switchesEachWay) {
    // These options are static: they are set before the view is built and keep their values after
    // the run.
    Options::useRTMP = false;
    Options::useLocalMedia = false;
    Options::videosBaseURL = m_mediaFolder;

    Stage stage;
    stage.setSize(1280, 720);
    StreamVideoUI::CmdActionSgnl cmdActionSgnl;
    auto* ui = new StreamVideoUI(cmdActionSgnl, 1280, 720);
    stage.root()->addChild(ui);
    ui->init();
    const auto videoA = videoWithCueFile(m_mediaFolder, "BENCH_A");
    const auto videoB = videoWithCueFile(m_mediaFolder, "BENCH_B");

    Result result;
    ui->setVideos(videoA, videoB, videoA);
    const double playAt = EventLoop::nowMs();
    ui->play(videoA->waveForm->cuePoints.front()->name);
    if (!EventLoop::waitFor([&] { return pictureReady(*ui); }))
        return failed("no first picture");
    result.firstPictureMs = EventLoop::nowMs() - playAt;

    // Load the hidden stream as a preview does, then leave it paused.
    ui->showInactiveVideo();
    // The media element can still be null here, hence the test before canSeek().
    EventLoop::waitFor(
        [&] { return ui->upperPlayer()->mediaElement() && ui->upperPlayer()->mediaElement()->canSeek(); });
    ui->showActiveVideo();

    for (int i = 0; i < switchesEachWay; ++i) {
        EventLoop::runFor(PLAY_BETWEEN_SWITCHES_MS);
        // Both are picked before the forward switch: after it, `hidden` is the player on show and
        // `shownVideo` the stream to go back to.
        StreamVideoPlayer* hidden =
            ui->currentPlayer() == ui->lowerPlayer() ? ui->upperPlayer() : ui->lowerPlayer();
        const auto hiddenVideo = hidden->getVideo();
        const auto shownVideo = ui->currentPlayer()->getVideo();
        const int part = i + 1;
        ui->preloadNextPart(hiddenVideo, part);
        // The preloaded picture has to be there before the clock starts, or the seek would count
        // in the switch.
        if (!EventLoop::waitFor([&] { return hidden->mediaElement()->pictureCurrent(); }))
            return failed(QString("preload %1 did not land").arg(part));

        bool moved = false;
        double switchedAt = 0;
        // Pictures signalled before the switch are ignored while switchedAt is 0, and `moved` lets
        // just the first one after it count.
        const auto movingId = hidden->mediaPlayer().pictureSgnl.add([&] {
            if (!moved && switchedAt > 0) {
                moved = true;
                result.forwardToMovingPicture.push_back(EventLoop::nowMs() - switchedAt);
            }
        });
        switchedAt = EventLoop::nowMs();
        ui->switchVideoForward(hiddenVideo, part);
        EventLoop::waitFor([&] { return pictureReady(*ui); });
        // Switched at 5000 ms and ready at 5012, this adds 12; a picture signalled at 5040 adds 40
        // to forwardToMovingPicture.
        result.forward.push_back(EventLoop::nowMs() - switchedAt);
        EventLoop::waitFor([&] { return moved; });
        // The listener refers to this round's locals, so it must go before they do.
        hidden->mediaPlayer().pictureSgnl.remove(movingId);

        EventLoop::runFor(PLAY_BETWEEN_SWITCHES_MS);
        const double backAt = EventLoop::nowMs();
        ui->switchVideoBack(shownVideo);
        EventLoop::waitFor([&] { return pictureReady(*ui); });
        result.back.push_back(EventLoop::nowMs() - backAt);
    }
    delete ui;
    return result;
}
