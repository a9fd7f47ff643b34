#pragma once

// Shared by the benchmarks that measure the whole player. Header only: bench/ builds one
// executable from each folder that holds sources, and this folder holds none.
#include "PlayerProcess.h"
#include "ProcessorTime.h"
#include "SectionPosition.h"
#include "engine/time/FrameTimeRecorder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <cstdio>
#include <utility>
#include <vector>

// The player itself, headless, for a user of its own whose options start the programme
// at one section; it is started as a viewer would with --start window, asked for its
// frame times and given an event script. The measure covers a window that opens some
// time after a line of the player's log and lasts a given time: the player's processor
// time over that window, and the busy time of each display frame that started within
// it. The window's frames count from the one under way when the line came, so that a
// window that opens on a line a frame writes holds that frame.
class PlayerRun {
public:
    // The player's clock time by which it shows the section it starts at.
    static constexpr double START_ALLOWANCE = 5;
    // The documentary comes in from the poster with a fade of 2 s, once, at its start: a
    // window that opens once it is over sees the section as it plays.
    static constexpr double FADE_FROM_POSTER = 2.5;
    // The player's clock time from which a script's events meet the section as it plays,
    // however soon it showed.
    static constexpr double SECTION_PLAYING_BY = START_ALLOWANCE + FADE_FROM_POSTER;

    struct Window {
        // A regular expression that the log line it counts from matches; empty: the
        // section's "Showing section <id>".
        QString anchor = {};
        // The player's clock time by which that line comes.
        double anchorBy = START_ALLOWANCE;
        // Seconds from that line to the window's opening.
        double lead = FADE_FROM_POSTER;
        double seconds = 0;
    };

    struct Result {
        QString failure; // what went wrong (no frame measured, say); empty when measured
        double processorSecondsPerSecond = 0;
        std::vector<double> frameBusyMilliseconds;
        // Seconds from the log's "Showing section <id>" to the window's line.
        double anchorAfterSection = 0;
    };

    PlayerRun(QString binFolder, QString sectionId, QSize size)
        : m_sectionId(std::move(sectionId)), m_player(std::move(binFolder), size) {}

    // `events`: lines of an event script on the player's clock; the run adds the quit
    // that ends it once the window is over.
    Result play(const Window& window, const QString& events = {});

private:
    struct Frame {
        double startSeconds;
        double busyMilliseconds;
    };

    // Time the player may take to quit once the measure is over.
    static constexpr double EXIT_ALLOWANCE = 20;
    static inline const QString EDITION = QStringLiteral("fr");

    QString prepare(const Window& window, const QString& events);
    Result measure(const Window& window, double shownSeconds, double anchorSeconds);
    std::vector<Frame> frames() const;
    std::vector<double> framesOf(const Window& window, double anchorSeconds) const;
    static Result failed(const QString& why);

    QString m_sectionId;
    PlayerProcess m_player;
};

inline PlayerRun::Result PlayerRun::play(const Window& window, const QString& events) {
    if (QString failure = prepare(window, events); !failure.isEmpty())
        return failed(failure);
    const double launched = FrameTimeRecorder::monotonicSeconds();
    if (!m_player.launch(
            EDITION, {"--events", m_player.path("events.txt"), "--frame-times", m_player.path("frames.txt")}))
        return failed("cannot start " + m_player.binFolder() + "/qel");
    const auto shown = m_player.waitForLine(
        QRegularExpression("Showing section " + QRegularExpression::escape(m_sectionId) + "$"),
        launched + START_ALLOWANCE);
    if (!shown)
        return failed("the player did not show section " + m_sectionId + " within " +
                      QString::number(START_ALLOWANCE) + " s");
    const auto anchored = window.anchor.isEmpty() ? shown
                                                  : m_player.waitForLine(QRegularExpression(window.anchor),
                                                                         launched + window.anchorBy);
    if (!anchored)
        return failed("the player's log did not say \"" + window.anchor + "\" within " +
                      QString::number(window.anchorBy) + " s");
    return measure(window, *shown, *anchored);
}

// From the window's line on, until the player has quit.
inline PlayerRun::Result PlayerRun::measure(const Window& window, double shownSeconds, double anchorSeconds) {
    m_player.drainLogFor(window.lead);

    const double start = FrameTimeRecorder::monotonicSeconds();
    const double processorAtStart = ProcessorTime::secondsOf(m_player.pid());
    std::fprintf(stderr, "%s: measuring the player (pid %lld, from section %s) for %.1f s from now\n",
                 qPrintable(QCoreApplication::applicationName()), static_cast<long long>(m_player.pid()),
                 qPrintable(m_sectionId), window.seconds);
    m_player.drainLogFor(window.seconds);
    const double end = FrameTimeRecorder::monotonicSeconds();
    const double processor = ProcessorTime::secondsOf(m_player.pid()) - processorAtStart;
    if (processorAtStart < 0 || processor < 0)
        return failed("the player ended before the measure did");
    m_player.drainLogFor(START_ALLOWANCE + EXIT_ALLOWANCE);
    if (!m_player.quitCleanly())
        return failed("the player did not quit with status 0");
    std::vector<double> busy = framesOf(window, anchorSeconds);
    if (busy.empty())
        return failed("the player wrote no frame times");
    return {{}, processor / (end - start), std::move(busy), anchorSeconds - shownSeconds};
}

// The quit comes once the window is over, however late within its allowance the line
// that opens it came.
inline QString PlayerRun::prepare(const Window& window, const QString& events) {
    const auto position =
        SectionPosition::find(m_player.binFolder() + "/data/" + EDITION + "/content.xml", m_sectionId);
    if (!m_player.isValid() || !position)
        return "no section " + m_sectionId + " in the shipped content";
    const double quit = window.anchorBy + window.lead + window.seconds;
    const bool written =
        m_player.writeOptions({{"firstChapter", QString::number(position->chapter)},
                               {"firstSection", QString::number(position->section)}}) &&
        PlayerProcess::writeText(m_player.path("events.txt"), events + QString("%1 quit\n").arg(quit));
    return written ? QString() : "cannot write the player's options and events in " + m_player.path({});
}

inline std::vector<PlayerRun::Frame> PlayerRun::frames() const {
    QFile file(m_player.path("frames.txt"));
    std::vector<Frame> frames;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return frames;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            frames.push_back({fields[0].toDouble(), fields[1].toDouble()});
    }
    return frames;
}

inline std::vector<double> PlayerRun::framesOf(const Window& window, double anchorSeconds) const {
    const std::vector<Frame> all = frames();
    double underWay = anchorSeconds;
    for (const Frame& frame : all)
        if (frame.startSeconds <= anchorSeconds)
            underWay = frame.startSeconds;
    const double from = underWay + window.lead;
    std::vector<double> busy;
    for (const Frame& frame : all)
        if (frame.startSeconds >= from && frame.startSeconds < from + window.seconds)
            busy.push_back(frame.busyMilliseconds);
    return busy;
}

inline PlayerRun::Result PlayerRun::failed(const QString& why) {
    Result result;
    result.failure = why;
    return result;
}
