#pragma once

#include "common/ReadProblemVO.h"
#include "media/data/SubtitleVO.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The subtitles of one video or audio element, read from a timed-text file the
// first time they are needed. Main thread. A missing file leaves the list empty
// without a word; one that does not parse is logged and leaves it empty too.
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

    // Reads a timed-text (DFXP) document: the `p` children of the `div`s (or of
    // `body` without any `div`) in the root's namespace, in order. Logs what it
    // cannot use; never fails. Any thread.
    // What cannot be used also goes to `problems` when given.
    static SubtitleList parseTimedText(const QByteArray& text,
                                       std::vector<ReadProblemVO>* problems = nullptr);
    // "00:00:06,06" is 6.06 s, "1:02.5" 62.5 s; absent or empty is 0; a field without
    // a number makes it NaN.
    static double readTime(const QString& text);

private:
    QString m_src;
    std::optional<SubtitleList> m_subtitles;
};
