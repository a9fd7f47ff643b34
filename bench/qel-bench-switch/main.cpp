// Measures the switch between the two streams of the dual video view on the real
// libmpv with local files: the time from switchVideoForward (the hidden stream
// preloaded at its next cue point) and from switchVideoBack (the hidden stream
// paused where it was left) until the picture of the other stream is ready for the
// display, over many switches, next to the display's frame interval measured in the
// same run; and the time from the first play to the first picture.
//
// Usage: qel-bench-switch [media folder] (default: the test media beside the build,
// made by scripts/make-test-media).
#include "common/Options.h"
#include "engine/display/Stage.h"
#include "engine/media/MpvHandle.h"
#include "engine/time/RealFrameDriver.h"
#include "media/StreamVideoUI.h"
#include "waveform/data/CuePointsParser.h"
#include "waveform/data/WaveFormVO.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int SWITCHES_EACH_WAY = 15;
constexpr double PLAY_BETWEEN_SWITCHES_MS = 300;
constexpr double WAIT_LIMIT_MS = 10000;

QElapsedTimer s_wall;

double nowMs() {
    return s_wall.nsecsElapsed() / 1e6;
}

bool waitFor(const std::function<bool()>& done, double limitMs = WAIT_LIMIT_MS) {
    const double start = nowMs();
    while (!done()) {
        if (nowMs() - start > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void runFor(double ms) {
    waitFor([] { return false; }, ms);
}

std::shared_ptr<VideoVO> videoWithCueFile(const QString& mediaDir, const QString& name) {
    QFile file(mediaDir + name + ".xml");
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    auto waveForm = std::make_shared<WaveFormVO>(name, "", "");
    auto video = std::make_shared<VideoVO>(name, name + ".mp4", waveForm, nullptr, "", 0);
    waveForm->setCuePoints(
        CuePointsParser::parse(text, video.get(), file.fileName()).value_or(CuePointsParser::CuePointList{}));
    waveForm->setUpWithCuePoints(WaveFormVO::mapOf(waveForm->cuePoints));
    return video;
}

struct Distribution {
    double min = 0, median = 0, max = 0;
};

Distribution distributionOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

void printDistribution(const char* name, const std::vector<double>& values) {
    const Distribution d = distributionOf(values);
    std::printf("%s ms (n=%zu): min %.2f median %.2f max %.2f\n", name, values.size(), d.min, d.median,
                d.max);
}

bool pictureReady(const StreamVideoUI& ui) {
    const MediaPlayer* shown = ui.displayArea()->attached();
    return shown && shown == ui.currentPlayer()->mediaElement() && shown->pictureCurrent();
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QString mediaDir =
        QDir(argc > 1 ? QString(argv[1]) : QCoreApplication::applicationDirPath() + "/../test-media")
            .absolutePath() +
        "/";
    if (!QFile::exists(mediaDir + "BENCH_A.mp4") || !QFile::exists(mediaDir + "BENCH_B.mp4")) {
        std::fprintf(stderr,
                     "qel-bench-switch: no BENCH_A.mp4 / BENCH_B.mp4 in %s; run scripts/make-test-media\n",
                     qPrintable(mediaDir));
        return 1;
    }
    MpvHandle::setAudioOutput("null");
    Options::useRTMP = false;
    Options::useLocalMedia = false;
    Options::videosBaseURL = mediaDir;

    s_wall.start();
    RealFrameDriver driver;
    std::vector<double> frameIntervals;
    double lastFrame = -1;
    driver.frameSgnl.add([&] {
        const double now = nowMs();
        if (lastFrame >= 0)
            frameIntervals.push_back(now - lastFrame);
        lastFrame = now;
    });
    driver.start();

    Stage stage;
    stage.setSize(1280, 720);
    StreamVideoUI::CmdActionSgnl cmdActionSgnl;
    auto* ui = new StreamVideoUI(cmdActionSgnl, 1280, 720);
    stage.root()->addChild(ui);
    ui->init();
    const auto videoA = videoWithCueFile(mediaDir, "BENCH_A");
    const auto videoB = videoWithCueFile(mediaDir, "BENCH_B");

    ui->setVideos(videoA, videoB, videoA);
    const double playAt = nowMs();
    ui->play(videoA->waveForm->cuePoints.front()->name);
    if (!waitFor([&] { return pictureReady(*ui); })) {
        std::fprintf(stderr, "qel-bench-switch: no first picture\n");
        return 1;
    }
    const double firstPictureMs = nowMs() - playAt;

    // Load the hidden stream as a preview does, then leave it paused.
    ui->showInactiveVideo();
    waitFor(
        [&] { return ui->upperPlayer()->mediaElement() && ui->upperPlayer()->mediaElement()->canSeek(); });
    ui->showActiveVideo();

    std::vector<double> forward, back, movingForward;
    for (int i = 0; i < SWITCHES_EACH_WAY; ++i) {
        runFor(PLAY_BETWEEN_SWITCHES_MS);
        StreamVideoPlayer* hidden =
            ui->currentPlayer() == ui->lowerPlayer() ? ui->upperPlayer() : ui->lowerPlayer();
        const auto hiddenVideo = hidden->getVideo();
        const auto shownVideo = ui->currentPlayer()->getVideo();
        const int part = i + 1;
        ui->preloadNextPart(hiddenVideo, part);
        if (!waitFor([&] { return hidden->mediaElement()->pictureCurrent(); })) {
            std::fprintf(stderr, "qel-bench-switch: preload %d did not land\n", part);
            return 1;
        }

        bool moved = false;
        double switchedAt = 0;
        const auto movingId = hidden->mediaPlayer().pictureSgnl.add([&] {
            if (!moved && switchedAt > 0) {
                moved = true;
                movingForward.push_back(nowMs() - switchedAt);
            }
        });
        switchedAt = nowMs();
        ui->switchVideoForward(hiddenVideo, part);
        waitFor([&] { return pictureReady(*ui); });
        forward.push_back(nowMs() - switchedAt);
        waitFor([&] { return moved; });
        hidden->mediaPlayer().pictureSgnl.remove(movingId);

        runFor(PLAY_BETWEEN_SWITCHES_MS);
        const double backAt = nowMs();
        ui->switchVideoBack(shownVideo);
        waitFor([&] { return pictureReady(*ui); });
        back.push_back(nowMs() - backAt);
    }
    delete ui;

    std::vector<double> all = forward;
    all.insert(all.end(), back.begin(), back.end());
    const Distribution switches = distributionOf(all);
    const double frameInterval = distributionOf(frameIntervals).median;
    printDistribution("switch forward (preloaded)", forward);
    printDistribution("switch back (paused in place)", back);
    printDistribution("switch forward to first moving picture", movingForward);
    printDistribution("display frame interval", frameIntervals);
    std::printf("switch min ms: %.2f\n", switches.min);
    std::printf("switch median / frame interval: %.3f\n", switches.median / frameInterval);
    std::printf("switch median ms: %.2f\n", switches.median);
    std::printf("switch max ms: %.2f\n", switches.max);
    std::printf("frame interval ms: %.2f\n", frameInterval);
    std::printf("first picture ms: %.2f\n", firstPictureMs);
    return 0;
}
