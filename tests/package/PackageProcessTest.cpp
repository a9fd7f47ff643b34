#include "PosterPixels.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A program run to its end: its exit status (-1 for a crash) and its outputs, whole.
struct Finished {
    int exitCode = -1;
    QString output;
    QString errorOutput;
};

Finished run(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
             const QString& workingFolder = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    process.waitForFinished(240000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Links of the installed tree: none may lead back to the checkout or the build folder.
QStringList linksUnder(const QString& folder) {
    QStringList links;
    QDirIterator walk(folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        if (QFileInfo(walk.next()).isSymLink())
            links << walk.filePath();
    return links;
}

// A fresh home, as the working folder too: no stored record, no data file of the documents
// folder in place of a shipped one, nothing of the checkout or the build folder at hand.
QProcessEnvironment freshHome(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.remove("XDG_DOCUMENTS_DIR");
    return environment;
}

// The player of an installed tree (PREFIX/bin/qel) shows the poster of PREFIX/share/qel.
void expectThePosterFrom(const QString& prefix) {
    QTemporaryDir home;
    const QString screenshot = home.filePath("poster.png");
    const Finished player =
        run(prefix + "/bin/qel", {"--verbose", "--screenshot", screenshot, "--after", "3"}, freshHome(home),
            home.path());
    ASSERT_EQ(player.exitCode, 0) << player.errorOutput.toStdString();
    // Every relative file of the documentary resolves against this folder.
    EXPECT_TRUE(player.errorOutput.contains("qel: files from " + prefix + "/share/qel\n"))
        << player.errorOutput.toStdString();

    const QImage image(screenshot);
    ASSERT_EQ(image.size(), QSize(1024, 768));
    // The poster's ground is dark, where the notice of a documentary that cannot start
    // stands on white.
    EXPECT_LT(PosterPixels::lightPixels(image, image.rect()), image.width() * image.height() / 10);
    const QString poster = prefix + "/share/qel/assets/anim/poster_fr.svg";
    for (const QString& button : {QString("start-fullscreen"), QString("start-normal")}) {
        const QRect area = PosterPixels::boundsOf(poster, button);
        ASSERT_FALSE(area.isEmpty()) << button.toStdString();
        const int light = PosterPixels::lightPixels(image, area);
        EXPECT_GT(light, area.width()) << button.toStdString(); // an outline and a label
        EXPECT_LT(light, area.width() * area.height() / 2) << button.toStdString();
    }
}

TEST(InstallProcess, TheInstalledPlayerShowsThePosterFromItsSharedFolder) {
    QTemporaryDir prefix;
    const Finished install = run(QEL_CMAKE, {"--install", QEL_BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.errorOutput.toStdString();
    for (const char* program : {"bin/qel", "bin/qel-inspect", "bin/qel-wavegen"})
        EXPECT_TRUE(QFileInfo(prefix.filePath(program)).isExecutable()) << program;
    EXPECT_FALSE(QFileInfo::exists(prefix.filePath("bin/data")));
    EXPECT_EQ(linksUnder(prefix.path()), QStringList());
    expectThePosterFrom(prefix.path());
}

// The paths of the files of a .deb, from dpkg-deb's listing ("./usr/bin/qel").
QStringList contentsOf(const QString& deb) {
    QStringList paths;
    for (const QString& line : run("dpkg-deb", {"--contents", deb}).output.split('\n', Qt::SkipEmptyParts))
        paths << line.section(' ', -1).mid(1);
    return paths;
}

// The .deb that scripts/package makes of the build folder; "" when it fails.
QString packageOfTheBuild() {
    const Finished package = run(QEL_SOURCE_DIR "/scripts/package", {QEL_BUILD_DIR});
    EXPECT_EQ(package.exitCode, 0) << package.errorOutput.toStdString();
    const QString deb = package.output.trimmed().section('\n', -1);
    EXPECT_TRUE(QFileInfo(deb).isFile()) << deb.toStdString();
    return package.exitCode == 0 ? deb : QString();
}

TEST(PackageProcess, TheDebianPackageHoldsTheDesktopFilesAndPassesItsCheckers) {
    const QString deb = packageOfTheBuild();
    ASSERT_FALSE(deb.isEmpty());

    const Finished lintian = run("lintian", {"--tag-display-limit", "0", deb});
    EXPECT_EQ(lintian.exitCode, 0) << lintian.output.toStdString();
    EXPECT_FALSE(lintian.output.contains("E: ")) << lintian.output.toStdString();

    const QStringList contents = contentsOf(deb);
    const QString desktop = "/usr/share/applications/qel.desktop";
    const QString metainfo = "/usr/share/metainfo/org.qel.player.metainfo.xml";
    for (const QString& path :
         {desktop, metainfo, QString("/usr/bin/qel"),
          QString("/usr/share/icons/hicolor/scalable/apps/qel.svg"),
          QString("/usr/share/icons/hicolor/48x48/apps/qel.png"),
          QString("/usr/share/icons/hicolor/128x128/apps/qel.png"),
          QString("/usr/share/icons/hicolor/256x256/apps/qel.png"), QString("/usr/share/man/man1/qel.1.gz"),
          QString("/usr/share/man/man1/qel-inspect.1.gz"), QString("/usr/share/man/man1/qel-wavegen.1.gz"),
          QString("/usr/share/doc/qel/copyright"), QString("/usr/share/qel/data/qel-options.xml")})
        EXPECT_TRUE(contents.contains(path)) << path.toStdString();

    QTemporaryDir unpacked;
    ASSERT_EQ(run("dpkg-deb", {"--extract", deb, unpacked.path()}).exitCode, 0);
    const Finished entry = run("desktop-file-validate", {unpacked.path() + desktop});
    EXPECT_EQ(entry.exitCode, 0) << entry.output.toStdString();
    const Finished appstream = run("appstreamcli", {"validate", "--no-net", unpacked.path() + metainfo});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output.toStdString();
}

// The package as apt would lay it out, unpacked into a root of its own: its player and its
// check run from there, on what the package holds alone.
TEST(PackageProcess, TheUnpackedPackageShowsThePosterAndChecksItsDocumentaryFromItsOwnRoot) {
    const QString deb = packageOfTheBuild();
    ASSERT_FALSE(deb.isEmpty());
    QTemporaryDir root;
    const Finished unpack = run("dpkg-deb", {"-x", deb, root.path()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.errorOutput.toStdString();
    EXPECT_EQ(linksUnder(root.path()), QStringList());
    const QString prefix = root.filePath("usr");
    expectThePosterFrom(prefix);

    QTemporaryDir home;
    const Finished check =
        run(prefix + "/bin/qel-inspect", {"check", prefix + "/share/qel"}, freshHome(home), home.path());
    EXPECT_EQ(check.exitCode, 0) << check.errorOutput.toStdString();
    EXPECT_EQ(check.output, "");
    // The demo media are packaged when they have been made: the check then measured the films.
    EXPECT_TRUE(QFileInfo(prefix + "/share/qel/media/video").isDir());
}

QString textOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a publisher states comes from the cache variables of a configuration of their own:
// the package's files are made when configuring.
TEST(PackageProcess, APublisherGivesTheLicenceAndTheScreenshotWhenConfiguring) {
    QTemporaryDir folder;
    QFile licence(folder.filePath("LICENSE"));
    ASSERT_TRUE(licence.open(QIODevice::WriteOnly));
    licence.write(
        "Permission is hereby granted.  \n\n\nTHE SOFTWARE IS PROVIDED \"AS IS\"; @PROJECT_VERSION@.\n\n");
    licence.close();
    const QString build = folder.filePath("build");
    const Finished configured =
        run(QEL_CMAKE, {"-S", QEL_SOURCE_DIR, "-B", build, "-G", "Ninja", "-DQEL_LICENSE=MIT",
                        "-DQEL_COPYRIGHT_LICENSE=Expat", "-DQEL_COPYRIGHT_LICENSE_FILE=" + licence.fileName(),
                        "-DQEL_SCREENSHOT_URL=https://media.example.net/qel/two-streams.png"});
    ASSERT_EQ(configured.exitCode, 0) << configured.errorOutput.toStdString();

    // The terms as Debian's copyright format writes them: each line after a space, an
    // empty one as a dot, none at the end; the text as it is, without substitutions.
    const QString copyright = textOf(build + "/packaging/copyright");
    EXPECT_TRUE(copyright.contains("Files: *\nCopyright: 2026-2027 The qel developers\nLicense: Expat\n"
                                   " Permission is hereby granted.\n .\n .\n"
                                   " THE SOFTWARE IS PROVIDED \"AS IS\"; @PROJECT_VERSION@.\n\nFiles: "))
        << copyright.toStdString();
    EXPECT_FALSE(copyright.contains("all-rights-reserved")) << copyright.toStdString();
    EXPECT_FALSE(copyright.contains("No licence has been granted")) << copyright.toStdString();

    const QString metainfo = build + "/packaging/org.qel.player.metainfo.xml";
    EXPECT_TRUE(textOf(metainfo).contains("<project_license>MIT</project_license>"));
    EXPECT_TRUE(textOf(metainfo).contains("<image>https://media.example.net/qel/two-streams.png</image>"));
    const Finished appstream = run("appstreamcli", {"validate", "--no-net", metainfo});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output.toStdString();
}
} // namespace
