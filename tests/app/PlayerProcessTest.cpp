#include "FileContents.h"
#include "FilmFrames.h"
#include "LocalHttpServer.h"
#include "PosterPixels.h"
#include "SmallFileSystem.h"
#include "engine/io/IniText.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
using FilmFrames::differenceIn;
using PosterPixels::boundsOf;
using PosterPixels::lightPixels;

// The built player, run as a viewer's desktop would start it, without a screen.
struct PlayerRun {
    int exitCode = -1;
    // Standard error, whole; the player's own lines also in `log`, without their "qel: ".
    QString errorOutput;
    QString standardOutput;
    // The files the run left in its home folder, by their paths from there.
    QStringList homeFiles;
    QStringList log;
    QImage screenshot;
};

// A shipped data file with some of its text replaced.
QString shippedWith(const QString& file, const std::vector<std::pair<QString, QString>>& replaced) {
    QFile shipped(QString(QEL_BIN_DIR) + "/data/" + file);
    shipped.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(shipped.readAll());
    for (const auto& [from, to] : replaced) {
        EXPECT_TRUE(text.contains(from)) << file.toStdString() << " has no " << from.toStdString();
        text.replace(from, to);
    }
    return text;
}

// The player runs for a user of its own (a fresh home: no stored record, unless
// `homeFolder` names the home of an earlier run) whose documents folder holds the
// shipped options with `probeURL` as the network probe, so the connection state does
// not depend on the servers of the machine, and the `documents` given (name and text),
// which replace shipped files.
PlayerRun runPlayer(const QStringList& arguments, const QString& screenshot, const QString& probeURL,
                    const std::map<QString, QString>& documents = {}, const QString& homeFolder = {}) {
    const QTemporaryDir freshHome;
    const QDir home(homeFolder.isEmpty() ? freshHome.path() : homeFolder);
    home.mkpath("Documents");
    std::map<QString, QString> files = documents;
    files.try_emplace("qel-options.xml",
                      shippedWith("qel-options.xml", {{"<probeURL></probeURL>",
                                                       QString("<probeURL>%1</probeURL>").arg(probeURL)}}));
    for (const auto& [name, text] : files) {
        QFile file(home.filePath("Documents/" + name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }

    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.remove("XDG_DOCUMENTS_DIR");
    player.setProcessEnvironment(environment);
    player.start(QString(QEL_BIN_DIR) + "/qel", arguments);
    // The probe's server lives in this process: keep serving while the player runs.
    QElapsedTimer elapsed;
    elapsed.start();
    while (!player.waitForFinished(20) && elapsed.elapsed() < 120000)
        QCoreApplication::processEvents();
    PlayerRun run;
    run.exitCode = player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
    run.errorOutput = QString::fromUtf8(player.readAllStandardError());
    run.standardOutput = QString::fromUtf8(player.readAllStandardOutput());
    for (QDirIterator file(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();)
        run.homeFiles << QDir(home.path()).relativeFilePath(file.next());
    for (const QString& line : run.errorOutput.split('\n'))
        if (line.startsWith("qel: "))
            run.log << line.mid(5);
    if (!screenshot.isEmpty())
        run.screenshot.load(screenshot);
    return run;
}

// The player's lines, in this order, among others.
void expectInOrder(const QStringList& log, const QStringList& expected) {
    int from = 0;
    for (const QString& line : expected) {
        const auto at = std::find_if(log.begin() + from, log.end(),
                                     [&line](const QString& written) { return written.startsWith(line); });
        ASSERT_NE(at, log.end()) << "missing or out of order: " << line.toStdString() << "\n"
                                 << log.join("\n").toStdString();
        from = int(at - log.begin()) + 1;
    }
}

QString writeFile(const QTemporaryDir& folder, const QString& name, const QString& text) {
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

// The player in a window of the English edition, with the developer log and the
// `extra` arguments, playing `script`.
PlayerRun runScript(const QString& script, const QStringList& extra = {}) {
    QTemporaryDir folder;
    LocalHttpServer probe;
    return runPlayer(QStringList{"--verbose", "--language", "en", "--start", "window", "--events",
                                 writeFile(folder, "events.txt", script)} +
                         extra,
                     {}, probe.url());
}

// The shipped poster of an edition as the player draws it on a 1024 x 768 stage: its
// own size, with the shipped typefaces.
QImage posterOf(const QString& language) {
    for (const char* face : {"assets/fonts/OSP-DIN.ttf", "assets/fonts/Inter-Medium.otf"})
        QFontDatabase::addApplicationFont(QString(QEL_BIN_DIR) + "/" + face);
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    QSvgRenderer(QString(QEL_BIN_DIR) + "/assets/anim/poster_" + language + ".svg").render(&painter);
    return image;
}
} // namespace

TEST(PlayerProcess, StartsHeadlessAndShowsThePosterWithBothStartControls) {
    QTemporaryDir folder;
    const QString file = folder.filePath("splash.png");
    LocalHttpServer probe;
    const PlayerRun run = runPlayer({"--verbose", "--screenshot", file, "--after", "1"}, file, probe.url());
    ASSERT_EQ(run.exitCode, 0);

    expectInOrder(run.log, {"MAIN CONTEXT READY", "options ", "language: ", "sectionName : splash",
                            "sectionVO.sectionName : splash", "++++> get DATAsplash"});
    if (HasFatalFailure())
        return;

    ASSERT_EQ(run.screenshot.size(), QSize(1024, 768));
    const QString poster = QString(QEL_BIN_DIR) + "/assets/anim/poster_fr.svg";
    for (const QString& button : {QString("start-fullscreen"), QString("start-normal")}) {
        const QRect area = boundsOf(poster, button);
        ASSERT_FALSE(area.isEmpty()) << button.toStdString();
        const int light = lightPixels(run.screenshot, area);
        EXPECT_GT(light, area.width()) << button.toStdString(); // an outline and a label
        EXPECT_LT(light, area.width() * area.height() / 2) << button.toStdString();
    }
}

TEST(PlayerProcess, RefusesAnUnreadableArgument) {
    const PlayerRun run = runPlayer({"--screenshot", "/tmp/never.png", "--after", "soon"}, {}, {});
    EXPECT_EQ(run.exitCode, 2);
}

TEST(PlayerProcess, AnswersVersionAndHelpAndRefusesAnUnknownOptionOrAMissingValue) {
    struct Case {
        QStringList arguments;
        int exitCode;
        QString standardOutput;
        QString errorOutput;
    };
    const Case cases[] = {
        {{"--version"}, 0, QString("qel %1\nQt ").arg(QEL_VERSION), ""},
        {{"--help"}, 0, "--documentary <DIR>", ""},
        {{"--frobnicate"}, 2, "", "qel: Unknown option 'frobnicate'.\nUsage: "},
        {{"--size"}, 2, "", "qel: Missing value after '--size'.\nUsage: "},
        {{"stray"}, 2, "", "qel: unknown argument stray\nUsage: "},
    };
    for (const Case& c : cases) {
        const PlayerRun run = runPlayer(c.arguments, {}, {});
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << name;
        EXPECT_TRUE(run.standardOutput.contains(c.standardOutput))
            << name << ": " << run.standardOutput.toStdString();
        EXPECT_EQ(run.standardOutput.isEmpty(), c.standardOutput.isEmpty()) << name;
        EXPECT_EQ(run.errorOutput.left(c.errorOutput.size()), c.errorOutput) << name;
        EXPECT_EQ(run.errorOutput.isEmpty(), c.errorOutput.isEmpty())
            << name << ": " << run.errorOutput.toStdString();
    }
}

namespace {
// The shipped documentary in a folder of its own, its data copied and its assets and
// media linked, with `file` of its data folder (when given) edited by `edit`.
void copyShippedDocumentary(const QString& documentary, const QString& file = {},
                            const std::function<QString(QString)>& edit = {}) {
    QDir().mkpath(documentary);
    ASSERT_EQ(QProcess::execute("cp", {"-rL", QString(QEL_BIN_DIR) + "/data", documentary + "/data"}), 0);
    for (const char* linked : {"assets", "media"})
        QFile::link(QString(QEL_BIN_DIR) + "/" + linked, documentary + "/" + linked);
    if (file.isEmpty())
        return;
    QFile data(documentary + "/data/" + file);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly)) << file.toStdString();
    const QString edited = edit(QString::fromUtf8(data.readAll()));
    data.close();
    ASSERT_TRUE(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
    data.write(edited.toUtf8());
}
} // namespace

// A copy of the shipped documentary whose first section has another id, in a folder of
// its own: it plays, and its record lives apart from the shipped documentary's.
TEST(PlayerProcess, ADocumentaryFolderOfItsOwnPlaysAndKeepsWhatItStoresApart) {
    QTemporaryDir folder;
    const QString documentary = folder.filePath("harbour");
    copyShippedDocumentary(documentary, "en/content.xml", [](QString text) {
        return text.replace("<section id=\"1-1\"", "<section id=\"harbour-1\"");
    });
    if (HasFatalFailure())
        return;

    LocalHttpServer probe;
    const QString shot = folder.filePath("shot.png");
    const PlayerRun run = runPlayer({"--verbose", "--documentary", documentary, "--language", "en", "--start",
                                     "window", "--screenshot", shot, "--after", "4"},
                                    shot, probe.url());
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
    expectInOrder(
        run.log, {"documentary: " + QFileInfo(documentary).canonicalFilePath(), "Showing section harbour-1"});
    EXPECT_EQ(
        run.homeFiles
            .filter(QRegularExpression("^\\.local/share/qel/documentaries/harbour-[0-9a-f]{8}/QEL_SO\\.ini$"))
            .size(),
        1)
        << run.homeFiles.join(" ").toStdString();
    EXPECT_FALSE(run.homeFiles.contains(".local/share/qel/QEL_SO.ini")) << "the shipped documentary's record";

    const PlayerRun empty = runPlayer({"--documentary", folder.filePath("harbour/media/photo"),
                                       "--screenshot", folder.filePath("empty.png"), "--after", "3"},
                                      {}, probe.url());
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_FALSE(empty.log.filter(QRegularExpression("^Error: data/qel-options\\.xml: ")).isEmpty())
        << empty.errorOutput.toStdString();
    EXPECT_FALSE(empty.log.filter(QRegularExpression("^Error: data/fr/content\\.xml: ")).isEmpty());
}

// The player's data folder on a small file system of its own, filled up: muting with
// no block free leaves the record as it was and says so; with one block free (where a
// lock file beside the record used to take it, and the record was written as nothing)
// the record is written whole. The visitor stays the same throughout.
TEST(PlayerProcess, OnAFullDiskMutingLeavesTheRecordWhole) {
    const SmallFileSystem disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString()
                     << "; the record's tests through a write cut by a size limit stand for a full disk";
    const QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(".local/share"));
    ASSERT_TRUE(QFile::link(disk.path(), home.filePath(".local/share/qel")));
    const QString record = home.filePath(".local/share/qel/QEL_SO.ini");
    const auto stored = [&record] {
        QStringList problems;
        return IniText::read(FileContents::of(record), record, &problems);
    };
    QTemporaryDir folder;
    LocalHttpServer probe;
    const auto run = [&](const QString& script) {
        return runPlayer({"--verbose", "--language", "en", "--start", "window", "--events",
                          writeFile(folder, "events.txt", script)},
                         {}, probe.url(), {}, home.path());
    };
    ASSERT_EQ(run("2 quit\n").exitCode, 0);
    const QString visitor = stored()["visitorId"];
    ASSERT_EQ(visitor.size(), 16);
    const QByteArray before = FileContents::of(record);

    ASSERT_TRUE(disk.fillLeaving(0));
    const PlayerRun full = run("4 key m\n5 quit\n");
    ASSERT_EQ(full.exitCode, 0);
    EXPECT_TRUE(full.log.contains("Error: the record " + record + " cannot be written (" +
                                  SmallFileSystem::fullReason() + "): the file keeps what it held"))
        << full.errorOutput.toStdString();
    EXPECT_EQ(FileContents::of(record), before);

    ASSERT_TRUE(disk.fillLeaving(1));
    const PlayerRun oneBlockFree = run("4 key m\n5 quit\n");
    ASSERT_EQ(oneBlockFree.exitCode, 0);
    EXPECT_TRUE(oneBlockFree.log.filter("Error: the record").isEmpty())
        << oneBlockFree.errorOutput.toStdString();
    EXPECT_EQ(stored()["visitorId"], visitor);
    EXPECT_EQ(stored()["muted"], "true");
}

TEST(PlayerProcess, ALanguageOnTheCommandLineShowsThatEdition) {
    QTemporaryDir folder;
    const QString file = folder.filePath("poster.png");
    LocalHttpServer probe;
    const PlayerRun run =
        runPlayer({"--verbose", "--language", "en", "--screenshot", file, "--after", "1"}, file, probe.url());
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log, {"language: en", "doc model :: data/en/content.xml", "sectionName : splash"});
    ASSERT_EQ(run.screenshot.size(), QSize(1024, 768));
    // The title, where the editions differ and the poster's hidden layers (glows, the
    // buttons' hover look, the waveform) leave the picture alone.
    const QRect title(250, 250, 524, 85);
    const double english = differenceIn(run.screenshot, posterOf("en"), title);
    const double french = differenceIn(run.screenshot, posterOf("fr"), title);
    EXPECT_LT(english * 4, french) << "from the English poster " << english << ", from the French " << french;
}

TEST(PlayerProcess, AStartOnTheCommandLineLeavesTheSplashForTheDocumentary) {
    QTemporaryDir folder;
    const QString shot = folder.filePath("three-seconds.png");
    const QString events = writeFile(folder, "events.txt",
                                     "# after the splash's fade and the documentary's\n"
                                     "3 screenshot " +
                                         shot + "\n3 quit\n");
    LocalHttpServer probe;
    const PlayerRun run =
        runPlayer({"--verbose", "--start", "window", "--events", events}, shot, probe.url());
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log, {"sectionName : splash", "++++> get DATAsplash", "sectionName : doc",
                            "++++> get DATAdoc", "Showing section 1-1"});
    EXPECT_FALSE(run.log.contains("Is already changing...")) << "the press came during the splash's fade";
    ASSERT_EQ(run.screenshot.size(), QSize(1024, 768));
    // The first section's pale backdrop has replaced the poster and its dark buttons.
    const QString poster = QString(QEL_BIN_DIR) + "/assets/anim/poster_fr.svg";
    for (const QString& button : {QString("start-fullscreen"), QString("start-normal")}) {
        const QRect area = boundsOf(poster, button);
        EXPECT_GT(differenceIn(run.screenshot, posterOf("fr"), area), 64)
            << button.toStdString() << " still drawn";
    }
}

namespace {
// The monotonic clock's seconds of each moment of the log ("WHAT at T s of the monotonic
// clock") whose WHAT matches `what`, in the log's order.
std::vector<double> momentsOf(const QStringList& log, const QString& what) {
    const QRegularExpression moment("^(" + what + ") at (\\d+\\.\\d+) s of the monotonic clock$");
    std::vector<double> seconds;
    for (const QString& line : log)
        if (const QRegularExpressionMatch match = moment.match(line); match.hasMatch())
            seconds.push_back(match.captured(2).toDouble());
    return seconds;
}
} // namespace

TEST(PlayerProcess, TheLogSaysWhenTheStageThePosterTheStartAndTheFirstFilmFirstShow) {
    QTemporaryDir folder;
    const QString events = writeFile(folder, "events.txt", "2 quit\n");
    LocalHttpServer probe;
    const PlayerRun run = runPlayer({"--verbose", "--start", "window", "--events", events}, {}, probe.url());
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<double> stage = momentsOf(run.log, "Stage: first frame painted");
    const std::vector<double> poster = momentsOf(run.log, "Poster: first picture painted");
    const std::vector<double> start = momentsOf(run.log, "Poster: start taken");
    const std::vector<double> film = momentsOf(run.log, ".*media/video/01_INTRO\\.flv: first moving picture");
    ASSERT_EQ(stage.size(), 1u) << run.log.join("\n").toStdString();
    ASSERT_EQ(poster.size(), 1u);
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(film.size(), 1u);
    EXPECT_LE(stage[0], poster[0]);
    // The start waits for the splash's fade-in of half a second.
    EXPECT_GE(start[0] - poster[0], 0.4);
    EXPECT_LT(start[0], film[0]);
}

TEST(PlayerProcess, AnEmptyStageShowsNothingAndReadsNoFileOfTheDocumentary) {
    QTemporaryDir folder;
    const QString file = folder.filePath("empty.png");
    const PlayerRun run =
        runPlayer({"--verbose", "--empty-stage", "--screenshot", file, "--after", "0.5"}, file, {});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(momentsOf(run.log, "Stage: first frame painted").size(), 1u)
        << run.log.join("\n").toStdString();
    EXPECT_FALSE(run.log.contains("MAIN CONTEXT READY"));
    EXPECT_TRUE(momentsOf(run.log, "Poster: .*").empty());
    ASSERT_EQ(run.screenshot.size(), QSize(1024, 768));
    EXPECT_EQ(lightPixels(run.screenshot, run.screenshot.rect()), 0);
}

TEST(PlayerProcess, AFullScreenStartHeadlessFillsTheScreen) {
    QTemporaryDir folder;
    const QString shot = folder.filePath("full-screen.png");
    const QString events = writeFile(folder, "events.txt", "3 screenshot " + shot + "\n3 quit\n");
    LocalHttpServer probe;
    const PlayerRun run =
        runPlayer({"--verbose", "--start", "fullscreen", "--events", events}, shot, probe.url());
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log, {"sectionName : doc", "++++> get DATAdoc"});
    // The player runs on the same offscreen platform as the tests, with the same screen.
    EXPECT_EQ(run.screenshot.size(), QGuiApplication::primaryScreen()->size());
}

TEST(PlayerProcess, AScriptClickOnThePostersButtonStartsTheDocumentary) {
    QTemporaryDir folder;
    const QPoint button =
        boundsOf(QString(QEL_BIN_DIR) + "/assets/anim/poster_fr.svg", "start-normal").center();
    const QString events =
        writeFile(folder, "events.txt", QString("2 click %1 %2\n2.5 quit\n").arg(button.x()).arg(button.y()));
    LocalHttpServer probe;
    const PlayerRun run = runPlayer({"--verbose", "--events", events}, {}, probe.url());
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log, {"sectionName : splash", "sectionName : doc", "++++> get DATAdoc"});
}

namespace {
// A run that plays `script` and is asked for its frame times in `frameTimes`.
PlayerRun runWithFrameTimes(const QString& script, const QString& frameTimes) {
    QTemporaryDir folder;
    LocalHttpServer probe;
    return runPlayer({"--events", writeFile(folder, "events.txt", script), "--frame-times", frameTimes}, {},
                     probe.url());
}
} // namespace

TEST(PlayerProcess, WritesTheFrameTimesAtExit) {
    QTemporaryDir folder;
    const QString frameTimes = folder.filePath("frames.txt");
    ASSERT_EQ(runWithFrameTimes("1 quit\n", frameTimes).exitCode, 0);
    QFile file(frameTimes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    // A second of the clock at the display rate, give or take the first frames' loads.
    EXPECT_GT(lines.size(), 10);
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        bool startRead = false;
        bool busyRead = false;
        fields[0].toDouble(&startRead);
        const double busy = fields[1].toDouble(&busyRead);
        EXPECT_TRUE(startRead && busyRead && busy >= 0) << line.toStdString();
    }
}

TEST(PlayerProcess, SaysWhenTheFrameTimesCannotBeWritten) {
    QTemporaryDir folder;
    const QString frameTimes = folder.filePath("no-such-folder/frames.txt");
    const PlayerRun run = runWithFrameTimes("0.5 quit\n", frameTimes);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.log.contains("could not write the frame times " + frameTimes))
        << run.log.join("\n").toStdString();
}

TEST(PlayerProcess, RefusesBadValuesNamingWhatIsWrong) {
    QTemporaryDir folder;
    const QString events = writeFile(folder, "events.txt", "1 click 10 10\n\n# a typo:\n2 jump 3\n");
    struct Case {
        QStringList arguments;
        QString message;
    };
    const std::vector<Case> cases{
        {{"--language", "de"}, "--language needs en or fr, not de"},
        {{"--start", "door"}, "--start needs window or fullscreen, not door"},
        {{"--events", events}, events + ":4: unknown event 'jump'"},
        {{"--events", folder.filePath("none.txt")}, folder.filePath("none.txt") + ": cannot be read: "},
    };
    for (const Case& c : cases) {
        const PlayerRun run = runPlayer(c.arguments, {}, {});
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(" ").toStdString();
        EXPECT_TRUE(std::any_of(run.log.begin(), run.log.end(),
                                [&c](const QString& line) { return line.startsWith(c.message); }))
            << c.message.toStdString() << "\n"
            << run.log.join("\n").toStdString();
    }
}

namespace {
// The section ids of a content file, in reading order.
QStringList sectionIdsOf(const QString& contentFile) {
    QFile file(contentFile);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    QStringList ids;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("section"))
            ids << xml.attributes().value("id").toString();
    return ids;
}

QStringList shownSections(const QStringList& log) {
    QStringList ids;
    for (const QString& line : log)
        if (line.startsWith("Showing section "))
            ids << line.mid(QString("Showing section ").size());
    return ids;
}

// How many pixels differ by more than an eighth of the grey scale.
int differingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            differing += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 32;
    return differing;
}

// How many grey levels the picture uses: one for a blank screen.
int greyLevels(const QImage& image) {
    std::set<int> levels;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            levels.insert(qGray(image.pixel(x, y)));
    return int(levels.size());
}
} // namespace

TEST(PlayerProcess, TheRightArrowWalksThroughTheWholeProgrammeInContentOrder) {
    const QStringList programme = sectionIdsOf(QString(QEL_BIN_DIR) + "/data/en/content.xml");
    ASSERT_GT(programme.size(), 20);
    // A filmed section of two streams, a section of sound alone, a section of photos.
    const std::map<QString, QString> shots = {{"4-1", "filmed.png"}, {"9", "audio.png"}, {"2", "photo.png"}};
    QTemporaryDir folder;
    // One section a second, from the first one on; the pictures are taken once the
    // section's first subtitle shows.
    QString script;
    double shownAt = 4;
    for (int i = 0; i < programme.size(); ++i) {
        double leaveAt = shownAt + 0.9;
        if (shots.count(programme[i])) {
            script +=
                QString("%1 screenshot %2\n").arg(shownAt + 2.5).arg(folder.filePath(shots.at(programme[i])));
            leaveAt = shownAt + 2.7;
        }
        if (i + 1 < programme.size())
            script += QString("%1 key right\n").arg(leaveAt);
        shownAt = leaveAt + 0.1;
    }
    script += QString("%1 quit\n").arg(shownAt + 0.5);
    LocalHttpServer probe;
    const PlayerRun run = runPlayer({"--verbose", "--language", "en", "--start", "window", "--events",
                                     writeFile(folder, "events.txt", script)},
                                    {}, probe.url());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(shownSections(run.log), programme);

    std::vector<QImage> pictures;
    for (const auto& [section, name] : shots) {
        pictures.emplace_back(folder.filePath(name));
        ASSERT_EQ(pictures.back().size(), QSize(1024, 768)) << section.toStdString();
        EXPECT_GT(greyLevels(pictures.back()), 8) << section.toStdString() << " is blank";
    }
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(differingPixels(pictures[a], pictures[b]), 500) << a << " and " << b << " look alike";
}

namespace {
// Pointer moves of `step` pixels along the row y from x, a move every 50 ms.
QString glide(double at, int x, int y, int step, int moves) {
    QString lines;
    for (int i = 0; i < moves; ++i)
        lines += QString("%1 move %2 %3\n").arg(at + i * 0.05).arg(x + i * step).arg(y);
    return lines;
}
} // namespace

TEST(PlayerProcess, ASlowHoverOverTheOtherLaneSwitchesStreamsAndBackAndASyntheLabelSeeks) {
    // Section 4-1, the seventh, plays two streams: the lower one's lane is centred at
    // y = 526 and its curve starts with the label "Lucien"; the upper one's at y = 242.
    QString script;
    for (int i = 0; i < 6; ++i)
        script += QString("%1 key right\n").arg(4 + i * 0.2);
    script += "11 click 860 495\n";
    // Into the playing lane's half first (a switch needs it), then slowly along the
    // other curve near the pen; back on the first stream's curve within the window.
    script += "13 move 500 700\n" + glide(13.1, 895, 242, 2, 10);
    script += "13.9 move 500 300\n" + glide(14.0, 895, 526, 2, 10) + "15 quit\n";
    const PlayerRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log,
                  {"Showing section 4-1", ">>> synthe clicked", "seek to waveform part",
                   "inactive waveform clicked", "switching to next part", "switch active video forward",
                   "inactive waveform clicked", "switching back", "switch active video back"});
}

namespace {
// The player of the English edition started at a section, with the developer log, playing `script`.
PlayerRun runFrom(int chapter, int section, const QString& script) {
    LocalHttpServer probe;
    QTemporaryDir folder;
    const auto options = shippedWith(
        "qel-options.xml",
        {{"<probeURL></probeURL>", "<probeURL>" + probe.url() + "</probeURL>"},
         {"<firstChapter>0</firstChapter>", QString("<firstChapter>%1</firstChapter>").arg(chapter)},
         {"<firstSection>0</firstSection>", QString("<firstSection>%1</firstSection>").arg(section)}});
    return runPlayer({"--verbose", "--language", "en", "--start", "window", "--events",
                      writeFile(folder, "events.txt", script)},
                     {}, probe.url(), {{"qel-options.xml", options}});
}
} // namespace

// 6-2 (9.7 s of 06_BRAISES, the sixth section of the second chapter) hands over to 7,
// which plays 07_ODILE from its start; 7's second cue point comes 13.8 s into it.
TEST(PlayerProcess, TheNextSectionsFilmOpensAheadAndTheChangeTakesItAtTheEndCueAsAtARightArrow) {
    const QString seventhsFilm = "media/video/07_ODILE.flv";
    const PlayerRun byItself = runFrom(1, 5, "17 quit\n");
    ASSERT_EQ(byItself.exitCode, 0);
    expectInOrder(byItself.log, {"Showing section 6-2", "Opening ahead: " + seventhsFilm + " at 07_odile_1",
                                 "cuepoint: 06_braises_3", "Showing section 7",
                                 "Taking the film opened ahead: " + seventhsFilm, "Did not seek"});
    EXPECT_FALSE(byItself.log.contains("loading " + seventhsFilm)) << "the change opens nothing";

    // From 6-1 on to 6-2 and at once on to 7, while its film is still opening.
    const PlayerRun byKeys = runFrom(1, 4, "6 key right\n6 key right\n22 quit\n");
    ASSERT_EQ(byKeys.exitCode, 0);
    expectInOrder(byKeys.log, {"Showing section 6-2", "Opening ahead: " + seventhsFilm, "Showing section 7",
                               "Taking the film opened ahead: " + seventhsFilm, "cuepoint: 07_odile_2"});
    EXPECT_FALSE(byKeys.log.contains("loading " + seventhsFilm));
}

// 8-1 plays 08H_SOUFFLE heard in the upper lane (its curve at y = 242) and 08B_SOUFFLE in
// the lower one (y = 526).
TEST(PlayerProcess, TheFirstSwitchOfATwoStreamSectionFindsTheOtherStreamOpen) {
    const QString otherFilm = "media/video/08B_SOUFFLE.flv";
    const PlayerRun run = runFrom(1, 7, "6 move 500 300\n" + glide(6.1, 895, 526, 2, 10) + "8 quit\n");
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log, {"Showing section 8-1", "opening ahead " + otherFilm,
                            "switch active video forward", "Attached player: " + otherFilm});
    EXPECT_FALSE(run.log.contains("loading " + otherFilm)) << "the switch opens nothing";
    EXPECT_FALSE(run.log.contains("Could not preload"));
}

TEST(PlayerProcess, TheFootersButtonsAndTheirKeysPauseOpenTheHelpAndAboutMuteAndGoFullScreen) {
    QTemporaryDir folder;
    const QString playing = folder.filePath("playing.png");
    const QString paused = folder.filePath("paused.png");
    const QString muted = folder.filePath("muted.png");
    const QString fullScreen = folder.filePath("full-screen.png");
    // The footer's row of buttons sits 25 pixels above the bottom of the 1024 x 768
    // window: the pause button at x = 169, help at 929; the panels' close button at
    // the top right.
    const QString script =
        QString("5 move 500 740\n5.5 screenshot %1\n5.6 click 169 743\n6.2 screenshot %2\n"
                "6.5 click 929 743\n8 click 992 32\n9 key a\n10.5 key escape\n11 key h\n"
                "12.5 key escape\n12.8 key m\n12.9 move 500 740\n13.3 screenshot %3\n13.5 key f\n"
                "14.5 screenshot %4\n14.7 quit\n")
            .arg(playing, paused, muted, fullScreen);
    const PlayerRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log,
                  {"Showing section 1-1", "Page opened: help", "Page opened: about", "Page opened: help"});
    const QRect pauseButton(155, 730, 30, 30);
    EXPECT_GT(differingPixels(QImage(playing).copy(pauseButton), QImage(paused).copy(pauseButton)), 20)
        << "the pause button gave way to the play button";
    const QRect soundButton(967, 735, 20, 25);
    EXPECT_GT(differingPixels(QImage(playing).copy(soundButton), QImage(muted).copy(soundButton)), 10)
        << "m: the sound button shows the sound muted";
    EXPECT_EQ(QImage(fullScreen).size(), QGuiApplication::primaryScreen()->size()) << "f: full screen";
}

// At 1920 x 1080 the screen is the 1024 x 768 one magnified 1.40625 times on a stage of
// 1366 x 768: the help button, 95 pixels left of the stage's right edge and 25 above its
// bottom, is drawn and takes clicks at (1787, 1045) of the window. With scaleWithWindow
// off the stage is the window, and the button sits 95 and 25 pixels from its corner.
TEST(PlayerProcess, AWindowLargerThanTheReferenceShowsTheScreenMagnifiedWhereItTakesClicks) {
    struct Case {
        const char* name;
        QString scaleOption;
        QPoint help;
    };
    for (const Case& c : {Case{"scaled", "", {1787, 1045}},
                          Case{"fixed sizes", "<scaleWithWindow>false</scaleWithWindow>", {1825, 1055}}}) {
        LocalHttpServer probe;
        const auto options = shippedWith(
            "qel-options.xml",
            {{"<probeURL></probeURL>", "<probeURL>" + probe.url() + "</probeURL>" + c.scaleOption}});
        QTemporaryDir folder;
        const QString shot = folder.filePath("shot.png");
        const QString script =
            QString("5 click %1 %2\n6.5 screenshot %3\n6.6 quit\n").arg(c.help.x()).arg(c.help.y()).arg(shot);
        const PlayerRun run = runPlayer({"--verbose", "--language", "en", "--start", "window", "--size",
                                         "1920x1080", "--events", writeFile(folder, "events.txt", script)},
                                        shot, probe.url(), {{"qel-options.xml", options}});
        ASSERT_EQ(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.log.contains("Page opened: help")) << c.name;
        EXPECT_EQ(run.screenshot.size(), QSize(1920, 1080)) << c.name;
    }
}

TEST(PlayerProcess, AChapterMarkOfTheMiniTimelineLandsInItsSection) {
    // On the 1024-pixel window the mark of the chapter "The blowing shop" (section 8-5)
    // stands at (493, 748); pointed at and clicked at once, it takes the click.
    const PlayerRun run = runScript("5 move 493 748\n5.05 click 493 748\n7 quit\n");
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log, {"Showing section 1-1", "navigate to section", "Showing section 8-5"});
}

TEST(PlayerProcess, APictureThatCannotBeOpenedIsSaidWithoutTheDeveloperLogAndNothingElseIs) {
    LocalHttpServer probe(204);
    const auto options = shippedWith("qel-options.xml",
                                     {{"<probeURL></probeURL>", "<probeURL>" + probe.url() + "</probeURL>"},
                                      {"<firstSection>0</firstSection>", "<firstSection>2</firstSection>"}});
    const auto content =
        shippedWith("en/content.xml", {{"src=\"1-photo-1-en.jpg\"", "src=\"missing-photo.jpg\""}});
    QTemporaryDir folder;
    const PlayerRun run = runPlayer({"--start", "window", "--language", "en", "--screenshot",
                                     folder.filePath("shot.png"), "--after", "3"},
                                    folder.filePath("shot.png"), probe.url(),
                                    {{"qel-options.xml", options}, {"content_en.xml", content}});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.log.filter(QRegularExpression("^Error: .*missing-photo\\.jpg")).isEmpty())
        << run.errorOutput.toStdString();
    for (const QString& line : run.errorOutput.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith("qel: Error: ") || (line.startsWith("qel: ") && line.contains(".xml:")))
            << "only the documentary's problems reach the terminal: " << line.toStdString();
    EXPECT_TRUE(run.log.filter("Showing section").isEmpty()) << "the developer log stays behind --verbose";
}

namespace {
// The number and the section of a log line "<prefix><seconds> s of section <id>".
std::pair<double, QString> timeAndSection(const QStringList& log, const QString& prefix) {
    for (const QString& line : log)
        if (line.startsWith(prefix)) {
            const QStringList words = line.mid(prefix.size()).split(' ');
            return {words.value(0).toDouble(), words.value(4)};
        }
    ADD_FAILURE() << "no line " << prefix.toStdString();
    return {};
}
} // namespace

// On a desktop, and as on a tablet, where a swipe does what a drag does.
class PanDrag : public ::testing::TestWithParam<QStringList> {};

TEST_P(PanDrag, ASidewaysDragAcrossSectionsOpensThePanViewAndAClickOnAPageGoesThere) {
    // Two quick drags to the left from the first section, then the glide; the click falls
    // on whatever page lies under it then.
    const QString script =
        "3 drag 900 300 100 300 0.4\n3.6 drag 900 300 100 300 0.4\n6.2 click 900 300\n8 quit\n";
    const PlayerRun run = runScript(script, GetParam());
    ASSERT_EQ(run.exitCode, 0);
    const auto clicked = std::find_if(run.log.begin(), run.log.end(), [](const QString& line) {
        return line.startsWith("Pan view: to section ");
    });
    ASSERT_NE(clicked, run.log.end()) << run.log.join("\n").toStdString();
    const QString page = clicked->mid(QString("Pan view: to section ").size());
    EXPECT_FALSE(QStringList({"1-1", "1-2"}).contains(page)) << "the drag crossed several sections";
    expectInOrder(run.log, {"Showing section 1-1", "Panning started", "Page opened: navigation",
                            "Pan view: to section " + page, "Showing section " + page});
}

INSTANTIATE_TEST_SUITE_P(PlayerProcess, PanDrag, ::testing::Values(QStringList{}, QStringList{"--mobile"}));

TEST(PlayerProcess, PageDownTwiceThenEscapeGoesOnInTheSectionItLeftWhereItLeft) {
    const PlayerRun run = runScript("4 key pagedown\n5 key pagedown\n6 key escape\n7 quit\n");
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log, {"Showing section 1-1", "Panning started", "Page opened: navigation",
                            "Pan view closed: playback goes on"});
    const auto [openedAt, openedIn] = timeAndSection(run.log, "Pan view opened at ");
    const auto [closedAt, closedIn] = timeAndSection(run.log, "Pan view closed: playback goes on at ");
    EXPECT_EQ(closedIn, openedIn);
    EXPECT_NEAR(closedAt, openedAt, 0.5);
    EXPECT_GT(openedAt, 1) << "the section had played a while";
    EXPECT_EQ(run.log.filter("Showing section").size(), 1) << "no other section was shown";
}

namespace {
// Dark pixels of a curve's band, its centre line ± 40 rows across the stage: a sharp curve
// has many, a blurred one (6 pixels of blur at 0.7 opacity) none.
int darkPixelsAround(const QImage& shot, int centre) {
    int dark = 0;
    for (int y = centre - 40; y <= centre + 40; ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 120;
    return dark;
}
} // namespace

// From a two-stream section whose upper stream plays on: the lane of the stream heard is
// sharp, the other blurred, whatever the sections before left on it. The lanes' centre
// lines lie at 242 and 526 of the 1024 x 768 stage; a section with one curve plays in the
// lower lane (8-2 to 8-4 go on with the upper film of 8-1, its curve alone).
struct LaneShot {
    int at;
    const char* section;
    bool upperHeard;
};
struct BlurWalk {
    const char* name;
    int chapter;
    int section;
    std::vector<LaneShot> shots;
};

class BlurredLane : public ::testing::TestWithParam<BlurWalk> {};

TEST_P(BlurredLane, OnlyTheLaneOfTheStreamHeardIsSharp) {
    const BlurWalk& walk = GetParam();
    QTemporaryDir folder;
    QString script;
    QStringList sections;
    for (const LaneShot& shot : walk.shots) {
        script += QString("%1 screenshot %2\n")
                      .arg(shot.at)
                      .arg(folder.filePath(QString::number(shot.at) + ".png"));
        if (!sections.contains("Showing section " + QString(shot.section)))
            sections << "Showing section " + QString(shot.section);
    }
    script += QString("%1 quit\n").arg(walk.shots.back().at + 1);
    const PlayerRun run = runFrom(walk.chapter, walk.section, script);
    ASSERT_EQ(run.exitCode, 0);
    expectInOrder(run.log, sections);
    for (const LaneShot& shot : walk.shots) {
        const QImage picture(folder.filePath(QString::number(shot.at) + ".png"));
        const int heard = darkPixelsAround(picture, shot.upperHeard ? 242 : 526);
        const int other = darkPixelsAround(picture, shot.upperHeard ? 526 : 242);
        EXPECT_GT(heard, 30) << shot.section << " at " << shot.at << " s: the curve heard is sharp";
        EXPECT_EQ(other, 0) << shot.section << " at " << shot.at << " s: the other lane is blurred";
    }
}

// The sections' times from the start button, which comes 1.5 to 5 s after the process
// starts: 15 lasts 30 s, 16-1 9, 17 18, 19-2 11, 19-3 12, 20 17; 8-1 23 (its curves fade out
// in its last seconds), 8-2 12 (a stele, no curves), 8-3 8. Each shot is 3 s or more from
// its section's ends.
INSTANTIATE_TEST_SUITE_P(
    PlayerProcess, BlurredLane,
    ::testing::Values(
        BlurWalk{"FromSection15ToTheEnd",
                 3,
                 3,
                 {{10, "15", true},
                  {26, "15", true},
                  {46, "17", false},
                  {54, "17", false},
                  {64, "19-2", false},
                  {75, "19-3", false},
                  {88, "20", false}}},
        BlurWalk{"FromSection8_1To8_3", 1, 7, {{10, "8-1", true}, {17, "8-1", true}, {40, "8-3", false}}}),
    [](const ::testing::TestParamInfo<BlurWalk>& info) { return std::string(info.param.name); });

namespace {
// The main thread's busy time of each frame that started in the last `seconds` of a
// run's frame times, in milliseconds.
std::vector<double> busyOfLastSeconds(const QString& frameTimes, double seconds) {
    QFile file(frameTimes);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << frameTimes.toStdString();
    std::vector<std::pair<double, double>> frames;
    for (const QByteArray& line : file.readAll().trimmed().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            frames.emplace_back(fields[0].toDouble(), fields[1].toDouble());
    }
    std::vector<double> busy;
    for (const auto& [start, milliseconds] : frames)
        if (!frames.empty() && start >= frames.back().first - seconds)
            busy.push_back(milliseconds);
    return busy;
}

// Section 4-1 plays two streams, each lane drawn (the one not heard blurred, the heard
// one the lower); the player reaches it by six presses of the right arrow, 5.2 s after
// it starts, plays it 5 s and takes a picture on the way.
const QString TO_SECTION_4_1_FOR_5_S = "4 key right\n4.2 key right\n4.4 key right\n4.6 key right\n4.8 key "
                                       "right\n5 key right\n9 screenshot %1\n10.2 quit\n";
// Section 1-1 shows the first subtitle of its film from 1.5 s of the film on, 2 to 5 s
// after the start: a picture at 6.5 s shows it, and the player plays on to 7.5 s.
const QString FIRST_SUBTITLE_FOR_5_S = "6.5 screenshot %1\n7.5 quit\n";

struct HostileFile {
    const char* name;
    // Under the data folder.
    QString file;
    QString from;
    // Made when the test runs: some are tens of megabytes.
    std::function<QString()> to;
    // What the player logs, after its "file:line: ".
    QString line;
    QString problem;
    QString script;
};

void PrintTo(const HostileFile& hostile, std::ostream* out) {
    *out << hostile.name;
}

class HostileValue : public ::testing::TestWithParam<HostileFile> {};

// A value no documentary holds once hung the player or took gigabytes: the player says
// it with its file and line, plays on with the value kept in force, draws at its frame
// rate and quits when its script says.
TEST_P(HostileValue, IsSaidAndThePlayerDrawsAtFrameRateAndQuitsByItsScript) {
    const HostileFile& hostile = GetParam();
    QTemporaryDir folder;
    const QString documentary = folder.filePath("hostile");
    copyShippedDocumentary(documentary, hostile.file, [&hostile](QString text) {
        EXPECT_TRUE(text.contains(hostile.from)) << hostile.from.toStdString();
        return text.replace(text.indexOf(hostile.from), hostile.from.size(), hostile.to());
    });
    if (HasFatalFailure())
        return;
    const QString frameTimes = folder.filePath("frames.txt");
    const QString shot = folder.filePath("shot.png");
    LocalHttpServer probe;
    const PlayerRun run = runPlayer(
        {"--verbose", "--documentary", documentary, "--language", "en", "--start", "window", "--events",
         writeFile(folder, "events.txt", hostile.script.arg(shot)), "--frame-times", frameTimes},
        {}, probe.url());
    ASSERT_EQ(run.exitCode, 0) << "the player quits by its script";
    const QString said = "data/" + hostile.file + ":" + hostile.line + ": " + hostile.problem;
    EXPECT_TRUE(run.log.contains(said)) << said.toStdString() << "\n" << run.log.join("\n").toStdString();

    std::vector<double> busy = busyOfLastSeconds(frameTimes, 4);
    ASSERT_GE(busy.size(), 80u) << "20 frames a second or more over the last 4 s";
    std::nth_element(busy.begin(), busy.begin() + busy.size() / 2, busy.end());
    EXPECT_LT(busy[busy.size() / 2], 1000.0 / 60) << "ms of the main thread in a median frame";

    const QImage picture(shot);
    ASSERT_EQ(picture.size(), QSize(1024, 768));
    if (hostile.script == FIRST_SUBTITLE_FOR_5_S) {
        // The subtitle's glow, dark over the pale backdrop, above the footer.
        int dark = 0;
        for (int y = 560; y < 720; ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 100;
        EXPECT_GT(dark, 40) << "a subtitle shows";
    } else {
        expectInOrder(run.log, {"Showing section 4-1"});
        EXPECT_GT(darkPixelsAround(picture, 526), 30) << "the curve heard is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlayerProcess, HostileValue,
    ::testing::Values(
        HostileFile{"WaveformFramesPerSecond", "waveforms/04B_FOUR.xml", "<framesPerSecond>25<",
                    [] { return QString("<framesPerSecond>100000<"); }, "3",
                    "framesPerSecond 100000 is more than 120: the samples are timed at 25 frames a second",
                    TO_SECTION_4_1_FOR_5_S},
        HostileFile{"VisibleDurationOfAMicrosecond", "qel-options.xml", "<waveformVisibleDuration>45<",
                    [] { return QString("<waveformVisibleDuration>0.000001<"); }, "52",
                    "<waveformVisibleDuration> \"0.000001\" is outside 5 to 600: the built-in value is used",
                    TO_SECTION_4_1_FOR_5_S},
        HostileFile{"SubtitleOfAMillionLines", "en/subtitles/01_INTRO.xml", "Odile<br/>",
                    [] { return "Odile" + QString("<br/>").repeated(1000000); }, "6",
                    "subtitle of 1000001 lines: only its first 4 are shown", FIRST_SUBTITLE_FOR_5_S},
        HostileFile{"SubtitleLineOf50MB", "en/subtitles/01_INTRO.xml", "Odile<br/>",
                    [] { return "Odile" + QString(50 * 1024 * 1024, 'x') + "<br/>"; }, "6",
                    "subtitle line of 52428826 characters: only its first 100 are shown",
                    FIRST_SUBTITLE_FOR_5_S}),
    [](const ::testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });
} // namespace
