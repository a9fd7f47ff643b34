#include "PosterPixels.h"

#include <QDirIterator>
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
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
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

TEST(InstallProcess, TheInstalledPlayerShowsThePosterFromItsSharedFolder) {
    QTemporaryDir prefix;
    const Finished install = run(QEL_CMAKE, {"--install", QEL_BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.errorOutput.toStdString();
    for (const char* program : {"bin/qel", "bin/qel-inspect", "bin/qel-wavegen"})
        EXPECT_TRUE(QFileInfo(prefix.filePath(program)).isExecutable()) << program;
    EXPECT_FALSE(QFileInfo::exists(prefix.filePath("bin/data")));
    EXPECT_EQ(linksUnder(prefix.path()), QStringList());

    // A fresh home: no stored record, no data file of the documents folder in place of
    // a shipped one.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.remove("XDG_DOCUMENTS_DIR");
    const QString screenshot = home.filePath("poster.png");
    const Finished player = run(prefix.filePath("bin/qel"),
                                {"--verbose", "--screenshot", screenshot, "--after", "3"}, environment);
    ASSERT_EQ(player.exitCode, 0) << player.errorOutput.toStdString();
    // Every relative file of the documentary resolves against this folder.
    EXPECT_TRUE(player.errorOutput.contains("qel: files from " + prefix.filePath("share/qel") + "\n"))
        << player.errorOutput.toStdString();

    const QImage image(screenshot);
    ASSERT_EQ(image.size(), QSize(1024, 768));
    // The poster's ground is dark, where the notice of a documentary that cannot start
    // stands on white.
    EXPECT_LT(PosterPixels::lightPixels(image, image.rect()), image.width() * image.height() / 10);
    const QString poster = prefix.filePath("share/qel/assets/anim/poster_fr.svg");
    for (const QString& button : {QString("start-fullscreen"), QString("start-normal")}) {
        const QRect area = PosterPixels::boundsOf(poster, button);
        ASSERT_FALSE(area.isEmpty()) << button.toStdString();
        const int light = PosterPixels::lightPixels(image, area);
        EXPECT_GT(light, area.width()) << button.toStdString(); // an outline and a label
        EXPECT_LT(light, area.width() * area.height() / 2) << button.toStdString();
    }
}

// The paths of the files of a .deb, from dpkg-deb's listing ("./usr/bin/qel").
QStringList contentsOf(const QString& deb) {
    QStringList paths;
    for (const QString& line : run("dpkg-deb", {"--contents", deb}).output.split('\n', Qt::SkipEmptyParts))
        paths << line.section(' ', -1).mid(1);
    return paths;
}

TEST(PackageProcess, TheDebianPackageHoldsTheDesktopFilesAndPassesItsCheckers) {
    const Finished package = run(QEL_SOURCE_DIR "/scripts/package", {QEL_BUILD_DIR});
    ASSERT_EQ(package.exitCode, 0) << package.errorOutput.toStdString();
    const QString deb = package.output.trimmed().section('\n', -1);
    ASSERT_TRUE(QFileInfo(deb).isFile()) << deb.toStdString();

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
} // namespace
