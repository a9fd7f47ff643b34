/*
 * Runs the player as a child process in a temporary home, waits on its log for the section, takes
 * its processor time over a window and, once it has quit, reads the frame times it wrote. The quit
 * is planned beforehand in an events file, from the same allowances that bound the waits here. The
 * window's ends are compared with the times in the frame file, so both have to come from the same
 * monotonic clock.
 */
#include "PlayerRun.h"

#include "../shared/SectionPosition.h"
#include "../shared/ShippedOptions.h"
#include "ProcessorTime.h"
#include "engine/time/FrameTimeRecorder.h"

#include <QFile>
#include <cstdio>

namespace {
// Time the player may take from its start to the section, and to quit once the
// measure is over.
constexpr double START_ALLOWANCE = 5;
// The documentary comes in from the poster with a fade of 2 s, once, at its start: the
// measure begins once it is over, so that it sees the section as it plays.
constexpr double FADE_FROM_POSTER = 2.5;
constexpr double EXIT_ALLOWANCE = 20;
const QString EDITION = QStringLiteral("fr");

// Callers tell a failure by the text alone: the rate stays 0 and the frame list empty.
PlayerRun::Result failed(const QString& why) {
    PlayerRun::Result result;
    result.failure = why;
    return result;
}

// QFile buffers what it is given, so the flush is what brings a failed write to the disk into the
// result.
bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(text.toUtf8()) >= 0 &&
           file.flush();
}
} // namespace

PlayerRun::PlayerRun(QString binFolder, QString sectionId, QSize size)
    : m_binFolder(std::move(binFolder)), m_sectionId(std::move(sectionId)), m_size(size) {}

PlayerRun::Result PlayerRun::play(double seconds) {
    if (QString failure = prepare(seconds); !failure.isEmpty())
        return failed(failure);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", path("home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // An inherited value could name another documents folder than home/Documents, where prepare()
    // puts the options.
    environment.remove("XDG_DOCUMENTS_DIR");
    m_player.setProcessEnvironment(environment);
    m_player.setStandardOutputFile(QProcess::nullDevice());
    m_player.setReadChannel(QProcess::StandardError);
    m_player.start(m_binFolder + "/qel",
                   {"--verbose", "--language", EDITION, "--start", "window", "--size",
                    QString("%1x%2").arg(m_size.width()).arg(m_size.height()), "--events", path("events.txt"),
                    "--frame-times", path("frames.txt")});
    if (!waitForSection(START_ALLOWANCE))
        return failed("the player did not show section " + m_sectionId + " within " +
                      QString::number(START_ALLOWANCE) + " s");
    // The fade is sat out with the log still being read, before the first reading of clock and
    // processor time.
    drainLogFor(FADE_FROM_POSTER);

    const double start = FrameTimeRecorder::monotonicSeconds();
    const double processorAtStart = ProcessorTime::secondsOf(pid_t(m_player.processId()));
    std::fprintf(stderr, "qel-bench-frame: the player (pid %lld) plays section %s for %.0f s from now\n",
                 m_player.processId(), qPrintable(m_sectionId), seconds);
    drainLogFor(seconds);
    // Read again rather than taken as start + seconds, as the wait can overrun by up to one poll
    // of 50 ms.
    const double end = FrameTimeRecorder::monotonicSeconds();
    const double processor = ProcessorTime::secondsOf(pid_t(m_player.processId())) - processorAtStart;
    // A process that is gone reads as -1, which makes the difference negative: with 3 s at the
    // start, -1 - 3 = -4.
    if (processorAtStart < 0 || processor < 0)
        return failed("the player ended before the measure did");
    // The 25 s are a ceiling, as the wait returns once the player has quit. The frame file is read
    // only after that, when the player writes no more to it.
    drainLogFor(START_ALLOWANCE + EXIT_ALLOWANCE);
    if (m_player.state() != QProcess::NotRunning || m_player.exitStatus() != QProcess::NormalExit ||
        m_player.exitCode() != 0)
        return failed("the player did not quit with status 0");
    return {{}, processor / (end - start), framesBetween(start, end)};
}

// Gives an empty text on success, else what went wrong.
QString PlayerRun::prepare(double seconds) {
    const auto position =
        SectionPosition::find(m_binFolder + "/data/" + EDITION + "/content.xml", m_sectionId);
    if (!m_folder.isValid() || !position)
        return "no section " + m_sectionId + " in the shipped content";
    // The quit leaves room for the slowest start accepted: for 20 s of measure it is set at 5 +
    // 2.5 + 20 = 27.5.
    const bool written =
        ShippedOptions::writeWith(m_binFolder + "/data/qel-options.xml",
                                  {{"firstChapter", QString::number(position->chapter)},
                                   {"firstSection", QString::number(position->section)}},
                                  path("home/Documents")) &&
        writeText(path("events.txt"), QString("%1 quit\n").arg(START_ALLOWANCE + FADE_FROM_POSTER + seconds));
    return written ? QString() : "cannot write the player's options and events in " + m_folder.path();
}

bool PlayerRun::waitForSection(double limitSeconds) {
    // Matched at the end of the line, so that anything may precede it and "Showing section 4-10"
    // does not pass for section 4-1.
    const QByteArray shown = "Showing section " + m_sectionId.toUtf8();
    const double limit = FrameTimeRecorder::monotonicSeconds() + limitSeconds;
    while (FrameTimeRecorder::monotonicSeconds() < limit) {
        while (m_player.canReadLine())
            if (m_player.readLine().trimmed().endsWith(shown))
                return true;
        // A wait of 50 ms without output is no failure in itself; only a player that has ended
        // stops the search early.
        if (!m_player.waitForReadyRead(50) && m_player.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

// The log is read on, so that the player never waits on a full pipe.
void PlayerRun::drainLogFor(double seconds) {
    const double limit = FrameTimeRecorder::monotonicSeconds() + seconds;
    while (FrameTimeRecorder::monotonicSeconds() < limit && m_player.state() != QProcess::NotRunning) {
        m_player.waitForReadyRead(50);
        m_player.readAll();
    }
    // Waits for nothing, but lets QProcess notice an exit that has already happened, so that
    // state() is up to date.
    m_player.waitForFinished(0);
}

std::vector<double> PlayerRun::framesBetween(double fromSeconds, double toSeconds) const {
    QFile file(path("frames.txt"));
    std::vector<double> busy;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return busy;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const double start = fields.value(0).toDouble();
        // The empty piece after the last newline has one field and is skipped. The start counts
        // and the end does not: from 100 to 120, a frame at 100 is kept and one at 120 is not.
        if (fields.size() == 2 && start >= fromSeconds && start < toSeconds)
            busy.push_back(fields[1].toDouble());
    }
    return busy;
}
