// qel-bench-start [RUNS]: how soon the player shows its poster, and then the first
// section's film moving, against Qt coming up with nothing to show, measured in the
// same run.
//
// Each run starts the player (bin/qel) twice, headless, for a user of its own (see
// StartUpRun), from the local media beside it:
// - the baseline, an empty stage with --screenshot (--empty-stage --screenshot FILE),
//   timed to its window's first frame ("Stage: first frame painted"): the process, its
//   libraries (Qt's and libmpv's among them), Qt and the window coming up;
// - the documentary with --start window, timed to the poster's first frame ("Poster:
//   first picture painted"), to the start the command line pressed ("Poster: start
//   taken", as soon as the splash takes one) and to the first moving picture of the first
//   section's film ("media: FILM: first moving picture").
// Every time counts from just before the process is started, on the monotonic clock the
// player's log writes. The two kinds take turns, RUNS times (5 unless told).
//
// Prints each run, then the medians: "baseline ms: B", "poster ms: P", "poster over
// baseline ms: P - B", "start ms: S", "first picture ms: F" and "first picture after
// start ms: F - S". Needs the demo media (scripts/make-demo-media).
#include "../shared/Distribution.h"
#include "StartUpRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int DEFAULT_RUNS = 5;
const QString STAGE_PAINTED = QStringLiteral("^Stage: first frame painted$");
const QString POSTER_PAINTED = QStringLiteral("^Poster: first picture painted$");
const QString START_TAKEN = QStringLiteral("^Poster: start taken$");
const QString FILM_MOVING = QStringLiteral("^media: .*: first moving picture$");

struct Figures {
    std::vector<double> baseline, poster, start, firstPicture, afterStart, posterOverBaseline;
};

void printMedian(const char* name, const std::vector<double>& values) {
    std::printf("%s ms: %.0f\n", name, Distribution(values).median);
}

// One run of each kind; false, said on standard error, when either failed.
bool runOnce(int run, const QString& bin, const QString& screenshot, Figures& figures) {
    const StartUpRun::Result empty =
        StartUpRun::run(bin, {"--empty-stage", "--screenshot", screenshot}, {STAGE_PAINTED});
    const StartUpRun::Result documentary =
        StartUpRun::run(bin, {"--start", "window"}, {POSTER_PAINTED, START_TAKEN, FILM_MOVING});
    for (const StartUpRun::Result* result : {&empty, &documentary}) {
        if (!result->failure.isEmpty()) {
            std::fprintf(stderr, "qel-bench-start: run %d: %s\n", run, qPrintable(result->failure));
            return false;
        }
    }
    const double baseline = empty.milliseconds[0];
    const double poster = documentary.milliseconds[0];
    const double start = documentary.milliseconds[1];
    const double firstPicture = documentary.milliseconds[2];
    std::printf("run %d: baseline %.0f ms, poster %.0f ms, start %.0f ms, first picture %.0f ms (%s)\n", run,
                baseline, poster, start, firstPicture, qPrintable(documentary.moments[2]));
    figures.baseline.push_back(baseline);
    figures.poster.push_back(poster);
    figures.start.push_back(start);
    figures.firstPicture.push_back(firstPicture);
    figures.afterStart.push_back(firstPicture - start);
    figures.posterOverBaseline.push_back(poster - baseline);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int runs = argc > 1 ? std::atoi(argv[1]) : DEFAULT_RUNS;
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir folder;
    if (runs < 1 || !QFile::exists(bin + "/media/video") || !folder.isValid()) {
        std::fprintf(stderr, "usage: qel-bench-start [RUNS]; needs %s/media (scripts/make-demo-media)\n",
                     qPrintable(bin));
        return 2;
    }
    Figures figures;
    for (int run = 1; run <= runs; ++run)
        if (!runOnce(run, bin, folder.filePath("empty-stage.png"), figures))
            return 1;
    printMedian("baseline", figures.baseline);
    printMedian("poster", figures.poster);
    printMedian("poster over baseline", figures.posterOverBaseline);
    printMedian("start", figures.start);
    printMedian("first picture", figures.firstPicture);
    printMedian("first picture after start", figures.afterStart);
    return 0;
}
