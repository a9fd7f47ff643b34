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
// The player reads its options from a home folder of the benchmark's own, made for the
// run, so that the viewer's own settings and the tutorials they have seen play no part.
#include "../shared/Distribution.h"
#include "../shared/EventLoop.h"
#include "../shared/HeadlessApplication.h"
#include "HoverSwitches.h"
#include "StreamSwitches.h"
#include "engine/media/MpvHandle.h"
#include "engine/time/RealFrameDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

namespace {
constexpr int SWITCHES_EACH_WAY = 15;
// At least 20 switches by the viewer's hover, forward and back in turn.
constexpr int HOVER_SWITCHES = 24;
const QString SECTION_FILM = QStringLiteral("media/video/04B_FOUR.flv");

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

bool measureHoverSwitches(const QString& homeFolder, const std::vector<double>& frameIntervals) {
    const QString bin = QCoreApplication::applicationDirPath();
    if (!QFile::exists(bin + "/" + SECTION_FILM))
        return fail("the hover", "no " + bin + "/" + SECTION_FILM + "; run scripts/make-demo-media");
    const size_t framesBefore = frameIntervals.size();
    const HoverSwitches::Result result = HoverSwitches(bin, homeFolder + "/Documents").run(HOVER_SWITCHES);
    if (!result.failure.isEmpty())
        return fail("the hover", result.failure);
    std::vector<double> all = result.filmShowing;
    for (const auto* kind : {&result.filmUnderHalo, &result.streamNotReady})
        all.insert(all.end(), kind->begin(), kind->end());
    const Distribution hovers(all);
    const double frameInterval =
        Distribution({frameIntervals.begin() + long(framesBefore), frameIntervals.end()}).median;
    Distribution(result.filmShowing).print("hover to picture, film showing, other stream ready");
    Distribution(result.filmUnderHalo).print("hover to picture, film under the opaque halo");
    Distribution(result.streamNotReady).print("hover to picture, other stream opened or seeking");
    hovers.print("hover to picture");
    std::printf("hover to picture / frame interval: %.3f\n", hovers.median / frameInterval);
    std::printf("hover to picture p90 ms: %.2f\n", hovers.p90);
    std::printf("hover to picture median ms: %.2f\n", hovers.median);
    const Distribution firstSwitches(result.firstSwitches);
    firstSwitches.print("first switch of each two-stream section");
    std::printf("first switch median ms: %.2f\n", firstSwitches.median);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    const HeadlessApplication application(argc, argv);
    const QTemporaryDir& home = application.home;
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
    double lastFrame = -1;
    driver.frameSgnl.add([&] {
        const double now = EventLoop::nowMs();
        if (lastFrame >= 0)
            frameIntervals.push_back(now - lastFrame);
        lastFrame = now;
    });
    driver.start();
    return measureStreamSwitches(mediaFolder, frameIntervals) &&
                   measureHoverSwitches(home.path(), frameIntervals)
               ? 0
               : 1;
}
