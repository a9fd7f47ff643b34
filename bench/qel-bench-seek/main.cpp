// qel-bench-seek: how fast a click on a label of the curve shows the film at the label's
// part (see LabelSeeks): the player itself in this process, headless at 1024x768, on the
// shipped documentary's local media (scripts/make-demo-media), its options from a home
// folder of the benchmark's own. Prints every seek's time, then "label to picture median
// ms: X", "label to picture p90 ms: Y" and "black paints: N", the paints of the film's
// area while it had no picture.
#include "../shared/Distribution.h"
#include "../shared/HeadlessApplication.h"
#include "LabelSeeks.h"
#include "engine/media/MpvHandle.h"
#include "engine/time/RealFrameDriver.h"

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

namespace {
constexpr int SEEKS_EACH_SECTION = 3;
}

int main(int argc, char** argv) {
    const HeadlessApplication application(argc, argv);
    const QTemporaryDir& home = application.home;
    MpvHandle::setAudioOutput("null");
    RealFrameDriver driver;
    driver.start();

    const LabelSeeks::Result result =
        LabelSeeks(QCoreApplication::applicationDirPath(), home.path() + "/Documents")
            .run(SEEKS_EACH_SECTION);
    if (!result.failure.isEmpty()) {
        std::fprintf(stderr, "qel-bench-seek: %s\n", qPrintable(result.failure));
        return 1;
    }
    if (result.toPicture.empty()) {
        std::fprintf(stderr, "qel-bench-seek: no label to click came up\n");
        return 1;
    }
    const Distribution seeks(result.toPicture);
    seeks.print("label to picture");
    std::printf("label to picture median ms: %.2f\n", seeks.median);
    std::printf("label to picture p90 ms: %.2f\n", seeks.p90);
    std::printf("black paints: %d\n", result.blackPaints);
    return 0;
}
