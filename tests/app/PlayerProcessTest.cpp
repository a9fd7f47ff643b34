#include "LocalHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The built player, run as a viewer's desktop would start it, without a screen.
struct PlayerRun {
    int exitCode = -1;
    QStringList log;
    QImage screenshot;
};

// The player runs for a user of its own (a fresh home: no stored record) whose
// documents folder holds an options file naming `probeURL` as the network probe, so
// the connection state does not depend on the servers of the machine.
PlayerRun runPlayer(const QStringList& arguments, const QString& screenshot, const QString& probeURL) {
    QTemporaryDir home;
    QDir(home.path()).mkpath("Documents");
    QFile options(home.filePath("Documents/qel-options.xml"));
    options.open(QIODevice::WriteOnly);
    options.write(QString("<options><probeURL>%1</probeURL></options>").arg(probeURL).toUtf8());
    options.close();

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
    while (!player.waitForFinished(20) && elapsed.elapsed() < 60000)
        QCoreApplication::processEvents();
    PlayerRun run;
    run.exitCode = player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
    for (const QString& line : QString::fromUtf8(player.readAllStandardError()).split('\n'))
        if (line.startsWith("qel: "))
            run.log << line.mid(5);
    if (!screenshot.isEmpty())
        run.screenshot.load(screenshot);
    return run;
}

// How many pixels of `area` are nearly white: the poster's buttons are drawn light
// on a dark ground.
int lightPixels(const QImage& image, const QRect& area) {
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            light += qGray(image.pixel(x, y)) > 200;
    return light;
}

QRect boundsOf(const QString& svgFile, const QString& id) {
    QSvgRenderer poster(svgFile);
    return poster.transformForElement(id).mapRect(poster.boundsOnElement(id)).toAlignedRect();
}
} // namespace

TEST(PlayerProcess, StartsHeadlessAndShowsThePosterWithBothStartControls) {
    QTemporaryDir folder;
    const QString file = folder.filePath("splash.png");
    LocalHttpServer probe;
    const PlayerRun run = runPlayer({"--verbose", "--screenshot", file, "--after", "1"}, file, probe.url());
    ASSERT_EQ(run.exitCode, 0);

    const QStringList expected = {"MAIN CONTEXT READY",
                                  "options ",
                                  "language: ",
                                  "sectionName : splash",
                                  "sectionVO.sectionName : splash",
                                  "++++> get DATAsplash"};
    int from = 0;
    for (const QString& line : expected) {
        const auto at = std::find_if(run.log.begin() + from, run.log.end(),
                                     [&line](const QString& written) { return written.startsWith(line); });
        ASSERT_NE(at, run.log.end()) << "missing or out of order: " << line.toStdString() << "\n"
                                     << run.log.join("\n").toStdString();
        from = int(at - run.log.begin()) + 1;
    }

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
