// qel-bench-switch [TEST MEDIA FOLDER]: how fast the player changes streams.
//
// First the switch of the dual video view alone (StreamSwitches), on the local test
// films BENCH_A and BENCH_B (the test media beside the build unless told, made by
// scripts/make-test-media), next to the display's frame interval measured in the same
// run. Then the viewer's whole path (HoverSwitches): the player itself in this
// process, a pointer move posted to its window at the end of a slow hover over the
// other stream's curve, until the window has painted that stream's picture; the
// shipped documentary's local media (scripts/make-demo-media). Its figures count every
// switch, and apart: those while the film showed through the halo to a stream whose
// picture was ready, those while the halo hid the film, and those to a stream that
// had to open or seek first; and the first switch of each two-stream section of the
// programme, apart.
//
// Last, the viewer's whole path again with the films streamed over HLS from the test
// command's private nginx (the shipped documentary's HLS renditions, its sounds and
// photos over HTTP), the player installed without the media beside it: in a process of
// its own (this program again, with --hls-pass), as the player is built once a
// process. Its figures are printed with "hls " before their names; it needs nginx
// (scripts/setup).
//
// The player reads its options from a home folder of the benchmark's own, made for the
// run, so that the viewer's own settings and the tutorials they have seen play no part.
#include "../shared/Distribution.h"
#include "../shared/EventLoop.h"
#include "../shared/HeadlessApplication.h"
#include "../shared/PrivateNginx.h"
#include "HoverSwitches.h"
#include "StreamSwitches.h"
#include "engine/io/Paths.h"
#include "engine/media/MpvHandle.h"
#include "engine/time/RealFrameDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

namespace {
constexpr int SWITCHES_EACH_WAY = 15;
// At least 20 switches by the viewer's hover, forward and back in turn.
constexpr int HOVER_SWITCHES = 24;
const QString SECTION_FILM = QStringLiteral("media/video/04B_FOUR.flv");
const QString HLS_PASS = QStringLiteral("--hls-pass");

bool fail(const char* what, const QString& why) {
    std::fprintf(stderr, "qel-bench-switch: %s: %s\n", what, qPrintable(why));
    return false;
}

bool measureStreamSwitches(const QString& mediaFolder, const std::vector<double>& frameIntervals) {
    const StreamSwitches::Result result = StreamSwitches(mediaFolder).run(SWITCHES_EACH_WAY);
    if (!result.failure.isEmpty())
        return fail("the dual video view", result.failure);
    std::vector<double> all = result.forward;
    all.insert(all.end(), result.back.begin(), result.back.end());
    const Distribution switches(all);
    const double frameInterval = Distribution(frameIntervals).median;
    Distribution(result.forward).print("switch forward (preloaded)");
    Distribution(result.back).print("switch back (paused in place)");
    Distribution(result.forwardToMovingPicture).print("switch forward to first moving picture");
    Distribution(frameIntervals).print("display frame interval");
    std::printf("switch min ms: %.2f\n", switches.min);
    std::printf("switch median / frame interval: %.3f\n", switches.median / frameInterval);
    std::printf("switch median ms: %.2f\n", switches.median);
    std::printf("switch max ms: %.2f\n", switches.max);
    std::printf("frame interval ms: %.2f\n", frameInterval);
    std::printf("first picture ms: %.2f\n", result.firstPictureMs);
    return true;
}

// `kind` goes before the names of the figures; `streaming`: the options that stream the
// films, none for the local media.
bool measureHoverSwitches(const QString& homeFolder, const std::vector<double>& frameIntervals,
                          const std::string& kind = {}, const ShippedOptions::Values& streaming = {}) {
    const QString bin = QCoreApplication::applicationDirPath();
    if (!QFile::exists(bin + "/" + SECTION_FILM))
        return fail("the hover", "no " + bin + "/" + SECTION_FILM + "; run scripts/make-demo-media");
    const size_t framesBefore = frameIntervals.size();
    const HoverSwitches::Result result =
        HoverSwitches(bin, homeFolder + "/Documents", streaming).run(HOVER_SWITCHES);
    if (!result.failure.isEmpty())
        return fail("the hover", result.failure);
    std::vector<double> all = result.filmShowing;
    for (const auto* one : {&result.filmUnderHalo, &result.streamNotReady})
        all.insert(all.end(), one->begin(), one->end());
    const Distribution hovers(all);
    const double frameInterval =
        Distribution({frameIntervals.begin() + long(framesBefore), frameIntervals.end()}).median;
    const auto named = [&kind](const char* name) {
        return kind + name;
    };
    Distribution(result.filmShowing)
        .print(named("hover to picture, film showing, other stream ready").c_str());
    Distribution(result.filmUnderHalo).print(named("hover to picture, film under the opaque halo").c_str());
    Distribution(result.streamNotReady)
        .print(named("hover to picture, other stream opened or seeking").c_str());
    hovers.print(named("hover to picture").c_str());
    std::printf("%shover to picture / frame interval: %.3f\n", kind.c_str(), hovers.median / frameInterval);
    std::printf("%shover to picture p90 ms: %.2f\n", kind.c_str(), hovers.p90);
    std::printf("%shover to picture median ms: %.2f\n", kind.c_str(), hovers.median);
    const Distribution firstSwitches(result.firstSwitches);
    firstSwitches.print(named("first switch of each two-stream section").c_str());
    std::printf("%sfirst switch median ms: %.2f\n", kind.c_str(), firstSwitches.median);
    return true;
}

// Each display frame's interval from the one before, into `intervals`.
void recordFrameIntervals(RealFrameDriver& driver, std::vector<double>& intervals) {
    driver.frameSgnl.add([&intervals, lastFrame = -1.0]() mutable {
        const double now = EventLoop::nowMs();
        if (lastFrame >= 0)
            intervals.push_back(now - lastFrame);
        lastFrame = now;
    });
}

// The hover over HLS, in this process: the player installed in `home` without the media
// beside it, its films from `filmsBase`, its sounds and photos from `httpBase`.
int runHlsPass(const QTemporaryDir& home, const QString& filmsBase, const QString& httpBase) {
    const QString bin = QCoreApplication::applicationDirPath();
    const QString install = home.filePath("install");
    if (!QDir().mkpath(install) || !QFile::link(bin + "/data", install + "/data") ||
        !QFile::link(bin + "/assets", install + "/assets")) {
        fail("the hover over HLS", "cannot install the player in " + install);
        return 1;
    }
    Paths::setInstallDir(install);
    MpvHandle::setAudioOutput("null");
    RealFrameDriver driver;
    std::vector<double> frameIntervals;
    recordFrameIntervals(driver, frameIntervals);
    driver.start();
    return measureHoverSwitches(home.path(), frameIntervals, "hls ",
                                {{"videosBaseURL", filmsBase},
                                 {"audiosBaseURL", httpBase + "audio/"},
                                 {"photosBaseURL", httpBase + "photo/"}})
               ? 0
               : 1;
}

// The HLS pass in a process of its own, against the private nginx, its output passed on.
bool measureHoverOverHls() {
    PrivateNginx nginx(QCoreApplication::applicationDirPath());
    if (!nginx.start())
        return fail("the hover over HLS", "the private nginx did not start");
    std::fflush(stdout);
    QProcess pass;
    pass.setProcessChannelMode(QProcess::ForwardedChannels);
    pass.start(QCoreApplication::applicationFilePath(),
               {HLS_PASS, nginx.httpBase() + "hls/", nginx.httpBase()});
    pass.waitForFinished(-1);
    return pass.exitStatus() == QProcess::NormalExit && pass.exitCode() == 0;
}
} // namespace

int main(int argc, char** argv) {
    const HeadlessApplication application(argc, argv);
    const QTemporaryDir& home = application.home;
    if (argc == 4 && QString(argv[1]) == HLS_PASS)
        return runHlsPass(home, argv[2], argv[3]);
    const QString mediaFolder =
        QDir(argc > 1 ? QString(argv[1]) : QCoreApplication::applicationDirPath() + "/../test-media")
            .absolutePath() +
        "/";
    if (!home.isValid() || !QFile::exists(mediaFolder + "BENCH_A.mp4") ||
        !QFile::exists(mediaFolder + "BENCH_B.mp4")) {
        std::fprintf(stderr,
                     "qel-bench-switch: no BENCH_A.mp4 / BENCH_B.mp4 in %s; run scripts/make-test-media\n",
                     qPrintable(mediaFolder));
        return 1;
    }
    MpvHandle::setAudioOutput("null");

    RealFrameDriver driver;
    std::vector<double> frameIntervals;
    recordFrameIntervals(driver, frameIntervals);
    driver.start();
    return measureStreamSwitches(mediaFolder, frameIntervals) &&
                   measureHoverSwitches(home.path(), frameIntervals) && measureHoverOverHls()
               ? 0
               : 1;
}
