/*
 * Cuts a text in one pass over its line breaks, copying the first lines and, when asked for the
 * extent, counting the rest.
 */
#include "subtitles_data/SubtitleLines.h"

#include <algorithm>

namespace {
// The length of a line's start of at most `limit` characters that ends on a whole character.
qsizetype keptLength(const QString& text, qsizetype start, qsizetype length, qsizetype limit) {
    if (length <= limit)
        return length;
    // A high surrogate in the last place kept would lose its other half, so the cut falls one unit
    // earlier: 99 instead of 100.
    return text.at(start + limit - 1).isHighSurrogate() ? limit - 1 : limit;
}
} // namespace

QString SubtitleLines::shown(const QString& text, Extent* extent) {
    QString kept;
    qsizetype lines = 0;
    qsizetype longest = 0;
    // With `<=`, an empty text counts as one line, and a closing line break is followed by an
    // empty last line.
    for (qsizetype start = 0; start <= text.size(); ++lines) {
        if (lines == MAX_LINES && !extent)
            break;
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (lines < MAX_LINES) {
            longest = std::max(longest, end - start);
            if (lines > 0)
                kept += u'\n';
            kept += QStringView(text).mid(start, keptLength(text, start, end - start, MAX_LINE_LENGTH));
        }
        start = end + 1;
    }
    if (extent)
        *extent = {lines, longest};
    return kept;
}
