// The built player, installed without media beside it, given options whose base addresses
// reach outside their place: each is said with its file and line, and nothing they name
// is opened, neither a file nor a server.
#include "FileCanary.h"
#include "LocalHttpServer.h"
#include "shared/ShippedOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString BIN = QStringLiteral(QEL_BIN_DIR);
// The rule's words, after the element and its text.
const QString REFUSED = QStringLiteral(" is not an http, https or rtmp address nor a folder under media/: "
                                       "the built-in value is used");

// The names the player asks for in its first seconds: the first section's film in each
// rendition, and the background loop.
QStringList firstNames() {
    return {"01_INTRO_300", "01_INTRO_1000", "01_INTRO_2000", "01_INTRO_3000", "timeline.mp3"};
}

struct PlayerRun {
    QStringList log;
    QString optionsFile;
    QString optionsText;

    // The line of the options file where `element` is written.
    int lineOf(const QString& element) const {
        const QStringList lines = optionsText.split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains("<" + element + ">"))
                return i + 1;
        return 0;
    }
};

// The player, installed in a folder of its own without media, for a user whose options
// give `values`, run for six seconds from the first section with its developer log,
// serving this process's servers meanwhile.
PlayerRun runWith(const ShippedOptions::Values& values, const LocalHttpServer& probe) {
    QTemporaryDir folder;
    const QString install = folder.filePath("install");
    QDir().mkpath(install);
    EXPECT_TRUE(QFile::copy(BIN + "/qel", install + "/qel"));
    EXPECT_TRUE(QFile::link(BIN + "/data", install + "/data"));
    EXPECT_TRUE(QFile::link(BIN + "/assets", install + "/assets"));
    ShippedOptions::Values all = values;
    all.emplace_back("probeURL", probe.url());
    const QString documents = folder.filePath("home/Documents");
    EXPECT_TRUE(ShippedOptions::writeWith(BIN + "/data/qel-options.xml", all, documents));
    QFile events(folder.filePath("events.txt"));
    events.open(QIODevice::WriteOnly);
    events.write("6 quit\n");
    events.close();

    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", folder.filePath("home"));
    environment.remove("XDG_DOCUMENTS_DIR");
    player.setProcessEnvironment(environment);
    player.start(install + "/qel",
                 {"--verbose", "--start", "window", "--language", "en", "--events", events.fileName()});
    QElapsedTimer elapsed;
    elapsed.start();
    while (!player.waitForFinished(20) && elapsed.elapsed() < 60000)
        QCoreApplication::processEvents();
    EXPECT_EQ(player.exitCode(), 0);
    PlayerRun run;
    for (const QString& line : QString::fromUtf8(player.readAllStandardError()).split('\n'))
        if (line.startsWith("qel: "))
            run.log << line.mid(5);
    QFile options(documents + "/qel-options.xml");
    options.open(QIODevice::ReadOnly);
    run.optionsFile = QFileInfo(options).canonicalFilePath();
    run.optionsText = QString::fromUtf8(options.readAll());
    return run;
}

// The option's problem, as the player logs it: its file (as a path or a file address),
// its line, its element and text.
bool said(const PlayerRun& run, const QString& element, const QString& text) {
    const QString problem =
        QString(":%1: <%2> \"%3\"%4").arg(run.lineOf(element)).arg(element, text, REFUSED);
    return std::any_of(run.log.begin(), run.log.end(),
                       [&](const QString& line) { return line.endsWith(run.optionsFile + problem); });
}
} // namespace

TEST(RefusedAddressesProcess, AFileAddressAndAPathLeavingTheMediaFolderAreSaidAndNoFileIsOpened) {
    FileCanary canary(firstNames());
    LocalHttpServer probe;
    const QString films = "file://" + canary.folder() + "/";
    // From the install folder up to the root (whose parent is itself), then down to the
    // canary's folder.
    const QString sounds = QString("../").repeated(32) + canary.folder().mid(1) + "/";
    const PlayerRun run = runWith({{"videosBaseURL", films}, {"audiosBaseURL", sounds}}, probe);
    EXPECT_TRUE(said(run, "videosBaseURL", films)) << run.log.join("\n").toStdString();
    EXPECT_TRUE(said(run, "audiosBaseURL", sounds)) << run.log.join("\n").toStdString();
    EXPECT_FALSE(run.log.filter("Showing section 1-1").isEmpty()) << "the programme still plays";
    EXPECT_TRUE(canary.touched().isEmpty()) << canary.touched().join(" ").toStdString();
}

TEST(RefusedAddressesProcess, AddressesOfOtherProtocolsAreSaidAndTheirServerSeesNoConnection) {
    LocalHttpServer probe;
    LocalHttpServer server;
    const QString films = QString("ftp://127.0.0.1:%1/vod/").arg(server.port());
    const QString sounds = QString("rtmpt://127.0.0.1:%1/audio/").arg(server.port());
    const PlayerRun run = runWith({{"videosBaseURL", films}, {"audiosBaseURL", sounds}}, probe);
    EXPECT_TRUE(said(run, "videosBaseURL", films)) << run.log.join("\n").toStdString();
    EXPECT_TRUE(said(run, "audiosBaseURL", sounds)) << run.log.join("\n").toStdString();
    EXPECT_EQ(server.connections(), 0);
}
