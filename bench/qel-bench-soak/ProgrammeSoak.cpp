/*
 * Drives the player with a timed event script written before launch, then follows its log to know
 * when to read its memory. The script and the deadlines for each pass come from the same timing,
 * passEndsBy, so the two must change together. A failure comes back as text in the result, and the
 * first one met is the one kept.
 */
#include "ProgrammeSoak.h"

#include "../shared/PlayerRun.h"
#include "../shared/SectionPosition.h"
#include "ResidentMemory.h"

#include <QRegularExpression>

ProgrammeSoak::Result ProgrammeSoak::run() {
    Result result;
    const std::vector<SectionPosition::Entry> sections =
        SectionPosition::allIn(m_player.binFolder() + "/data/" + EDITION + "/content.xml");
    if (sections.empty())
        return failed("no section in the shipped content");
    result.sections = int(sections.size());
    if (QString failure = prepare(result.sections); !failure.isEmpty())
        return failed(failure);
    // Taken before the launch, so the deadlines below count from slightly before the player's own
    // clock starts; LATENESS_ALLOWANCE absorbs the difference.
    const double launched = FrameTimeRecorder::monotonicSeconds();
    if (!m_player.launch(EDITION, {"--events", m_player.path("events.txt")}))
        return failed("cannot start " + m_player.binFolder() + "/qel");
    result.failure = measurePasses(sections.front().id, result.sections, launched, result);
    // Runs after a failed measurement too, giving the player time to reach its scripted quit.
    m_player.drainLogFor(QUIT_AFTER_LAST_PASS + EXIT_ALLOWANCE);
    if (result.failure.isEmpty() && !m_player.quitCleanly())
        result.failure = "the player did not quit with status 0";
    return result;
}

ProgrammeSoak::Result ProgrammeSoak::failed(const QString& why) {
    Result result;
    result.failure = why;
    return result;
}

// The options start the programme at its first section, whatever the shipped ones say.
QString ProgrammeSoak::prepare(int sections) {
    QString events;
    // With 6 passes of 10 sections this makes 66 presses, 11 to a pass.
    const int presses = m_passes * (sections + 1);
    for (int press = 0; press < presses; ++press)
        events += QString("%1 key right\n")
                      .arg(PlayerRun::SECTION_PLAYING_BY + press * SECONDS_PER_SECTION, 0, 'f', 2);
    events += QString("%1 quit\n").arg(passEndsBy(m_passes, sections) + QUIT_AFTER_LAST_PASS, 0, 'f', 2);
    const bool written = m_player.isValid() &&
                         m_player.writeOptions({{"firstChapter", "0"}, {"firstSection", "0"}}) &&
                         PlayerProcess::writeText(m_player.path("events.txt"), events);
    return written ? QString() : "cannot write the player's options and events in " + m_player.path({});
}

// The player's clock time of the press that ends a pass (from 1).
double ProgrammeSoak::passEndsBy(int pass, int sections) {
    // Presses count from 0, hence the -1: with 10 sections, pass 1 ends at press 10, which is 20 s
    // after the first press, and pass 2 at press 21, 42 s after it.
    return PlayerRun::SECTION_PLAYING_BY + (pass * (sections + 1) - 1) * SECONDS_PER_SECTION;
}

QString ProgrammeSoak::measurePasses(const QString& firstSection, int sections, double launched,
                                     Result& result) {
    // The end anchor keeps a section such as 1-1 from matching the line of 1-10. The first wait
    // takes the showing at launch, so the later ones stand for ends of passes.
    const QRegularExpression firstShown("Showing section " + QRegularExpression::escape(firstSection) + "$");
    if (!m_player.waitForLine(firstShown, launched + PlayerRun::START_ALLOWANCE))
        return "the player did not show section " + firstSection + " within " +
               QString::number(PlayerRun::START_ALLOWANCE) + " s";
    m_player.drainLogFor(PlayerRun::FADE_FROM_POSTER);
    const auto start = ResidentMemory::of(m_player.pid());
    if (!start)
        return "cannot read the player's memory";
    result.startMiB = start->currentMiB;
    for (int pass = 1; pass <= m_passes; ++pass) {
        if (!m_player.waitForLine(firstShown, launched + passEndsBy(pass, sections) + LATENESS_ALLOWANCE))
            return QString("pass %1 did not end with section %2 shown again").arg(pass).arg(firstSection);
        const auto memory = ResidentMemory::of(m_player.pid());
        if (!memory)
            return "cannot read the player's memory";
        result.passMiB.push_back(memory->currentMiB);
        // Overwriting is enough: the kernel's high-water mark does not fall between passes, so the
        // last reading is the highest.
        result.peakMiB = memory->peakMiB;
    }
    return {};
}
