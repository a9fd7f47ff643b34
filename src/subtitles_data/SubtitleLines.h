#pragma once

#include <QString>

// What a subtitle shows: a few lines of a few words. No subtitle of a real film leaves
// these bounds; the text of one that does is cut to them, so that its picture stays
// within the screen and is drawn in a moment whatever its file holds. Pure; any thread.
class SubtitleLines {
public:
    static constexpr qsizetype MAX_LINES = 4;
    // Characters, counted as UTF-16 units: more than the widest screen shows at the
    // subtitles' size.
    static constexpr qsizetype MAX_LINE_LENGTH = 100;

    // What the text held before its cut.
    struct Extent {
        qsizetype lines = 0;
        // The longest of the lines kept, before it was cut.
        qsizetype longestLine = 0;
    };

    // The first MAX_LINES lines of `text`, each cut after MAX_LINE_LENGTH characters
    // (never between the two units of a character written with two). Without `extent`
    // the lines after those kept are not read; with it, it is told what the text held.
    static QString shown(const QString& text, Extent* extent = nullptr);
};
