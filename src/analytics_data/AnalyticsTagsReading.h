#pragma once

#include "analytics_data/AnalyticsTagsVO.h"
#include "common/ReadProblemVO.h"
#include "engine/io/FileStamp.h"

#include <QString>
#include <optional>
#include <vector>

struct LoadResult;

// One reading of the analytics tag file: the tags it gave, the problems found in it,
// and the file's stamp taken before it was read, by which a later page view knows
// that the file is unchanged and need not be read again (a change while it was being
// read changes the stamp, and the next page view reads it anew). Made on any thread.
class AnalyticsTagsReading {
public:
    // The reading of `result`, the load of `path`, whose stamp was `stamp` before.
    static AnalyticsTagsReading of(const QString& path, const std::optional<FileStamp>& stamp,
                                   const LoadResult& result);

    // True when the file at `path`, stamped `stamp` now, is the one this reading read
    // whole: a local file, unchanged since.
    bool isCurrent(const QString& path, const std::optional<FileStamp>& stamp) const;

    const QString& path() const { return m_path; }
    // Valid only when unusable() is empty.
    const AnalyticsTagsVO& tags() const { return *m_tags; }
    const std::vector<ReadProblemVO>& problems() const { return m_problems; }
    // Why nothing can be sent with this reading at all; empty when hits can.
    const QString& unusable() const { return m_unusable; }

private:
    QString m_path;
    // Only for a file read whole.
    std::optional<FileStamp> m_stamp;
    std::optional<AnalyticsTagsVO> m_tags;
    std::vector<ReadProblemVO> m_problems;
    QString m_unusable;
};
