// qel-bench-section [local|rtmp|hls]: the gap between the last picture of one section
// and the first moving picture of the next one when it plays another film, for local
// media, and for RTMP and HLS from the test command's private nginx (all three unless
// told).
//
// Each kind runs in a process of its own (this program again, with --pass), which
// builds the whole player on a stage with the real frame driver, headless at
// 1920x1080, and walks the shipped documentary from its first section to its last with
// the right arrow (see SectionWalk). For RTMP and HLS the player is installed without the
// media beside it, as where it streams: its options point the films at the server's
// RTMP application or at its HLS renditions over HTTP, and the sounds and photos at its
// HTTP server.
//
// Prints each change measured, then "gap KIND median ms: X", "gap KIND p90 ms: Y" and
// "gap KIND max ms: Z".
// Needs the demo media (scripts/make-demo-media) and, to stream, nginx with its RTMP
// module (scripts/setup).
#include "../shared/Distribution.h"
#include "../shared/PrivateNginx.h"
#include "../shared/ShippedOptions.h"
#include "SectionWalk.h"
#include "app/AppModel.h"
#include "app/QEL.h"
#include "app/SplashView.h"
#include "engine/display/Stage.h"
#include "engine/io/Paths.h"
#include "engine/media/MpvHandle.h"
#include "engine/time/RealFrameDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace {
const QString LOCAL = QStringLiteral("local");
const QString RTMP = QStringLiteral("rtmp");
const QString HLS = QStringLiteral("hls");
const QString PASS = QStringLiteral("--pass");
const QSize SIZE(1920, 1080);

QString binFolder() {
    return QCoreApplication::applicationDirPath();
}

// The player's own files and its options for streaming its films from `filmsBase`: no
// media folder beside it.
bool installForStreaming(const QTemporaryDir& folder, const QString& filmsBase, const QString& httpBase) {
    if (!QDir().mkpath(folder.filePath("install")))
        return false;
    for (const QString& shipped : {QString("data"), QString("assets")})
        if (!QFile::link(binFolder() + "/" + shipped, folder.filePath("install/" + shipped)))
            return false;
    Paths::setInstallDir(folder.filePath("install"));
    return ShippedOptions::writeWith(binFolder() + "/data/qel-options.xml",
                                     {{"videosBaseURL", filmsBase},
                                      {"audiosBaseURL", httpBase + "audio/"},
                                      {"photosBaseURL", httpBase + "photo/"}},
                                     folder.filePath("Documents"));
}

void printGaps(const QString& kind, const std::vector<SectionWalk::Change>& changes) {
    std::vector<double> gaps;
    for (const SectionWalk::Change& change : changes) {
        std::printf("%s: %s -> %s: %.1f ms\n", qPrintable(kind), qPrintable(change.from),
                    qPrintable(change.to), change.gapMs);
        gaps.push_back(change.gapMs);
    }
    const Distribution spread(gaps);
    std::printf("gap %s median ms: %.1f\n", qPrintable(kind), spread.median);
    std::printf("gap %s p90 ms: %.1f\n", qPrintable(kind), spread.p90);
    std::printf("gap %s max ms: %.1f\n", qPrintable(kind), spread.max);
}

// One kind, in this process: the player is built here and walked through.
int runPass(const QStringList& arguments) {
    const QString kind = arguments.value(0);
    QTemporaryDir folder;
    Paths::setDocumentsDir(folder.filePath("Documents"));
    Paths::setSettingsDir(folder.filePath("settings"));
    if (!folder.isValid() ||
        (kind != LOCAL && !installForStreaming(folder, arguments.value(1), arguments.value(2)))) {
        std::fprintf(stderr, "qel-bench-section: cannot set the player up in %s\n",
                     qPrintable(folder.path()));
        return 1;
    }
    MpvHandle::setAudioOutput("null");
    AppModel::runLanguage = "fr";
    AppModel::commandLineStart = SplashView::START_NORMAL;
    RealFrameDriver driver;
    Stage stage;
    auto* root = new QEL(stage);
    stage.root()->addChild(root);
    stage.showWindow(SIZE.width(), SIZE.height());
    root->start();
    driver.start();
    SectionWalk walk(stage);
    const QString failure = walk.run();
    if (!failure.isEmpty() || walk.changes().empty()) {
        std::fprintf(stderr, "qel-bench-section: %s: %s\n", qPrintable(kind),
                     failure.isEmpty() ? "no change to another film" : qPrintable(failure));
        return 1;
    }
    printGaps(kind, walk.changes());
    return 0;
}

// Runs a pass in a process of its own, its output passed on.
bool runPassProcess(const QStringList& arguments) {
    std::fflush(stdout);
    QProcess pass;
    pass.setProcessChannelMode(QProcess::ForwardedChannels);
    pass.start(QCoreApplication::applicationFilePath(), QStringList{PASS} + arguments);
    pass.waitForFinished(-1);
    return pass.exitStatus() == QProcess::NormalExit && pass.exitCode() == 0;
}

bool runKind(const QString& kind) {
    if (kind == LOCAL)
        return runPassProcess({LOCAL});
    PrivateNginx nginx(binFolder());
    if (!nginx.start())
        return false;
    const QString filmsBase = kind == HLS ? nginx.httpBase() + "hls/" : nginx.rtmpBase();
    return runPassProcess({kind, filmsBase, nginx.httpBase()});
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == PASS)
        return runPass(arguments.mid(1));
    const QStringList kinds = arguments.isEmpty() ? QStringList{LOCAL, RTMP, HLS} : arguments;
    if (!QFile::exists(binFolder() + "/media/video") ||
        std::any_of(kinds.begin(), kinds.end(),
                    [](const QString& kind) { return kind != LOCAL && kind != RTMP && kind != HLS; })) {
        std::fprintf(stderr,
                     "usage: qel-bench-section [local|rtmp|hls]; needs %s/media (scripts/make-demo-media)\n",
                     qPrintable(binFolder()));
        return 2;
    }
    const bool measured =
        std::all_of(kinds.begin(), kinds.end(), [](const QString& kind) { return runKind(kind); });
    return measured ? 0 : 1;
}
