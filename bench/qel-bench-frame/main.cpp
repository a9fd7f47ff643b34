// qel-bench-frame [SECONDS]: what the player costs while it plays a filmed section,
// against a bare player of the same film measured in the same run.
//
// The player runs headless at 1920x1080 and plays the two-stream section 4-1 of the
// shipped documentary from the local media for SECONDS (20 unless told, 21 at most),
// counted from the end of the documentary's fade from the poster, 2.5 s after its log's
// "Showing section 4-1"; it writes its frame times (--frame-times). The baseline, in
// this process before it, plays the section's film 04B_FOUR.flv for as long through the
// engine's own libmpv player, shown at the same size by the engine's video surface on a
// stage window, with nothing else. Both use libmpv's own choice of audio output.
//
// A frame's figure is the main thread's processor time from that frame's start to the
// next one's (see FrameTimeRecorder): the frame's own work, then the painting and the
// video pictures it led to, which Qt runs from its event queue after the frame's call
// has returned, so that no single call brackets them. Processor time leaves out the
// sleep until the next frame, so the figure is the main thread's busy time per display
// frame, and one above 16.7 ms is a frame the display cannot keep up with.
//
// Prints each side's processor seconds per second (all threads), the frames' p50 and
// p99, how many frames took more than 16.7 ms, and "ratio: R", the player's processor
// time over the bare film's. Needs the demo media (scripts/make-demo-media).
#include "../shared/FrameBudget.h"
#include "../shared/PlayerRun.h"
#include "BareFilm.h"

#include <QApplication>
#include <QFile>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double DEFAULT_SECONDS = 20;
// The section lasts 24 s, of which the fade from the poster takes the first 2.5.
constexpr double MAX_SECONDS = 21;
const QSize SIZE(1920, 1080);
const QString SECTION = QStringLiteral("4-1");
const QString FILM = QStringLiteral("media/video/04B_FOUR.flv");
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const double seconds = argc > 1 ? std::atof(argv[1]) : DEFAULT_SECONDS;
    const QString bin = QCoreApplication::applicationDirPath();
    if (seconds <= 0 || seconds > MAX_SECONDS || !QFile::exists(bin + "/" + FILM)) {
        std::fprintf(
            stderr, "usage: qel-bench-frame [SECONDS], at most %.0f; needs %s/%s (scripts/make-demo-media)\n",
            MAX_SECONDS, qPrintable(bin), qPrintable(FILM));
        return 2;
    }

    const BareFilm::Result bare = BareFilm(bin + "/" + FILM, SIZE).play(seconds);
    if (bare.processorSecondsPerSecond < 0) {
        std::fprintf(stderr, "qel-bench-frame: the bare film showed no picture\n");
        return 1;
    }
    PlayerRun run(bin, SECTION, SIZE);
    const PlayerRun::Result player = run.play({.seconds = seconds});
    if (!player.failure.isEmpty()) {
        std::fprintf(stderr, "qel-bench-frame: %s\n", qPrintable(player.failure));
        return 1;
    }

    std::printf("%.0f s at %dx%d; bare film: %d pictures (%.1f a second)\n", seconds, SIZE.width(),
                SIZE.height(), bare.pictures, bare.pictures / seconds);
    std::printf("bare film CPU s/s: %.3f\n", bare.processorSecondsPerSecond);
    std::printf("player CPU s/s: %.3f (section %s, %zu frames)\n", player.processorSecondsPerSecond,
                qPrintable(SECTION), player.frameBusyMilliseconds.size());
    FrameBudget::print(player.frameBusyMilliseconds);
    std::printf("ratio: %.2f\n", player.processorSecondsPerSecond / bare.processorSecondsPerSecond);
    return 0;
}
