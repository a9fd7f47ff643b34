#pragma once

#include "../shared/PlayerProcess.h"

#include <QSize>
#include <QString>
#include <vector>

// The player itself, headless, taken through the whole programme several times in a
// row at the right arrow, the resident memory of its process read at the end of each
// pass. The shipped documentary's English edition (the one with subtitles), local
// media, from the programme's first section: once that has shown and come in from
// the poster, an event script presses the right arrow every SECONDS_PER_SECTION, so
// that each section's film opens and plays a little, its photos and curves show. A
// pass takes a press per section and one more: the press on the last section leaves
// the screen empty (past the end of the programme), the next one starts the programme
// again, and the first section's "Showing section" line then ends the pass. The player
// quits a moment after the last pass.
class ProgrammeSoak {
public:
    static constexpr double SECONDS_PER_SECTION = 2;

    struct Result {
        QString failure;             // what went wrong; empty when measured
        double startMiB = 0;         // once the first section has come in from the poster
        std::vector<double> passMiB; // at the end of each pass
        double peakMiB = 0;          // the most the process held up to the end of the last pass
        int sections = 0;
    };

    ProgrammeSoak(const QString& binFolder, QSize size, int passes)
        : m_player(binFolder, size), m_passes(passes) {}

    Result run();

private:
    static inline const QString EDITION = QStringLiteral("en");
    // How much later than the script says a pass may end: the player's clock counts
    // from its start-up, and a busy frame may delay an event.
    static constexpr double LATENESS_ALLOWANCE = 10;
    static constexpr double QUIT_AFTER_LAST_PASS = 3;
    static constexpr double EXIT_ALLOWANCE = 20;

    QString prepare(int sections);
    QString measurePasses(const QString& firstSection, int sections, double launched, Result& result);
    static double passEndsBy(int pass, int sections);
    static Result failed(const QString& why);

    PlayerProcess m_player;
    int m_passes;
};
