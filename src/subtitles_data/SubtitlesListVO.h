#pragma once

#include "common/ReadProblemVO.h"
#include "subtitles_data/SubtitleVO.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The subtitles of one video or audio element, read from a timed-text file the
// first time they are needed, on a worker thread. Main thread. A missing file leaves
// the list empty without a word; one that cannot be read is logged and leaves it
// empty too.
class SubtitlesListVO : public std::enable_shared_from_this<SubtitlesListVO> {
public:
    using SubtitleList = std::vector<std::shared_ptr<SubtitleVO>>;

    explicit SubtitlesListVO(QString src) : m_src(std::move(src)) {}

    // Starts loading the file the first time; later calls do nothing.
    void init();
    // The first subtitle in file order covering `time`, or null (also while loading).
    std::shared_ptr<SubtitleVO> getSubtitleForTime(double time);

    const QString& src() const { return m_src; }
    // None until init(); then empty until the file has been read.
    const std::optional<SubtitleList>& subtitles() const { return m_subtitles; }

    // Elements nested deeper than this make a file unreadable: no subtitle file needs
    // more, and the reading stays linear in the file's size.
    static constexpr int MAX_NESTING = 256;

    // Reads a timed-text (DFXP) document: the `p` children of the `div`s (or of
    // `body` without any `div`) in the root's namespace, in order, each cut to the
    // lines a screen shows (SubtitleLines). None when the text is not XML, has no body
    // or nests deeper than MAX_NESTING. Logs what it cannot use or cuts, and puts it in
    // `problems` (with `fileName` and the line) when given. Any thread.
    static std::optional<SubtitleList> parseTimedText(const QByteArray& text, const QString& fileName = {},
                                                      std::vector<ReadProblemVO>* problems = nullptr);
    // "00:00:06,06" is 6.06 s, "1:02.5" 62.5 s; absent or empty is 0; a field without
    // a number, a minus sign or an infinite value makes it NaN (never shown).
    static double readTime(const QString& text);

private:
    QString m_src;
    std::optional<SubtitleList> m_subtitles;
};
