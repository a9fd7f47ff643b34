// qel-bench-pan: what the player costs while a viewer drags the pan view through the whole
// programme, against the same player playing the same section without a drag, both
// measured in the same run.
//
// The player runs headless at 1920x1080 from the local media, starting at the
// programme's first section, 1-1, and writes its frame times (--frame-times). In the drag
// run, once the section has shown and its fade from the poster is over, an event script
// drags leftwards across the middle of the screen, 1600 pixels in 0.5 s every 0.8 s, 10
// times: the first drag opens the pan view (the log's "Pan view opened at"), and at the
// shipped pan speed (5) each drag and its glide move the strip over four pages, so that
// it reaches the programme's last page by the eighth drag. The measure covers the drags,
// from the frame that opened the view for as long as the drags last. The baseline run
// plays section 1-1 in another player, with no script, over the same stretch of the
// section (as long after its "Showing section 1-1") for as long; the drags end before the
// section's 15.3 s do, so that the baseline plays its film all along.
//
// A frame's figure is the main thread's busy time per display frame, as qel-bench-frame
// takes it (see FrameTimeRecorder). Prints each run's processor seconds per second (all
// threads) and the baseline's frames, then the drag run's frames' p50 and p99, how many
// took more than 16.7 ms, and "ratio: R", the drag run's processor time over the
// baseline's. Needs the demo media (scripts/make-demo-media).
#include "../shared/FrameBudget.h"
#include "../shared/PlayerRun.h"

#include <QApplication>
#include <QFileInfo>
#include <clocale>
#include <cstdio>

namespace {
const QSize SIZE(1920, 1080);
const QString SECTION = QStringLiteral("1-1");
const QString MEDIA = QStringLiteral("media");
constexpr int DRAGS = 10;
constexpr double DRAG_INTERVAL = 0.8;
constexpr double DRAG_SECONDS = 0.5;
const QString DRAG = QStringLiteral("drag 1800 540 200 540");
// The drags last from the first one's press to the last one's release.
constexpr double DRAGS_SECONDS = (DRAGS - 1) * DRAG_INTERVAL + DRAG_SECONDS;
const QString PAN_VIEW_OPENED = QStringLiteral("Pan view opened at ");
// The view opens within a few frames of the first drag's press.
constexpr double OPENING_ALLOWANCE = 1;

QString dragScript() {
    QString script;
    for (int drag = 0; drag < DRAGS; ++drag)
        script += QString("%1 %2 %3\n")
                      .arg(PlayerRun::SECTION_PLAYING_BY + drag * DRAG_INTERVAL, 0, 'f', 2)
                      .arg(DRAG)
                      .arg(DRAG_SECONDS, 0, 'f', 2);
    return script;
}

PlayerRun::Result reportingFailure(const char* run, PlayerRun::Result result) {
    if (!result.failure.isEmpty())
        std::fprintf(stderr, "qel-bench-pan: the %s run: %s\n", run, qPrintable(result.failure));
    return result;
}

PlayerRun::Result dragRun(const QString& bin) {
    PlayerRun run(bin, SECTION, SIZE);
    return reportingFailure("drag", run.play({.anchor = PAN_VIEW_OPENED,
                                              .anchorBy = PlayerRun::SECTION_PLAYING_BY + OPENING_ALLOWANCE,
                                              .lead = 0,
                                              .seconds = DRAGS_SECONDS},
                                             dragScript()));
}

// As long after the section showed as the drags began in the drag run.
PlayerRun::Result baselineRun(const QString& bin, double dragsAfterSection) {
    PlayerRun run(bin, SECTION, SIZE);
    return reportingFailure("baseline", run.play({.lead = dragsAfterSection, .seconds = DRAGS_SECONDS}));
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QString bin = QCoreApplication::applicationDirPath();
    if (argc > 1 || !QFileInfo(bin + "/" + MEDIA).isDir()) {
        std::fprintf(stderr,
                     "usage: qel-bench-pan (takes no argument); needs %s/%s (scripts/make-demo-media)\n",
                     qPrintable(bin), qPrintable(MEDIA));
        return 2;
    }

    const PlayerRun::Result drag = dragRun(bin);
    if (!drag.failure.isEmpty())
        return 1;
    const PlayerRun::Result baseline = baselineRun(bin, drag.anchorAfterSection);
    if (!baseline.failure.isEmpty())
        return 1;

    std::printf("%d drags over %.1f s at %dx%d, from %.1f s after section %s showed\n", DRAGS, DRAGS_SECONDS,
                SIZE.width(), SIZE.height(), drag.anchorAfterSection, qPrintable(SECTION));
    std::printf("baseline CPU s/s: %.3f (section %s playing, %zu frames)\n",
                baseline.processorSecondsPerSecond, qPrintable(SECTION),
                baseline.frameBusyMilliseconds.size());
    Distribution(baseline.frameBusyMilliseconds).print("baseline frame");
    std::printf("pan CPU s/s: %.3f (%zu frames)\n", drag.processorSecondsPerSecond,
                drag.frameBusyMilliseconds.size());
    FrameBudget::print(drag.frameBusyMilliseconds);
    std::printf("ratio: %.2f\n", drag.processorSecondsPerSecond / baseline.processorSecondsPerSecond);
    return 0;
}
