/*
 * Turns one load of the tag file into its tags, its problems and a single reason why nothing can
 * be sent, checked in order: unread, malformed, no endpoint.
 */
#include "analytics_data/AnalyticsTagsReading.h"

#include "analytics_data/AnalyticsTagsParser.h"
#include "engine/io/Loader.h"

AnalyticsTagsReading AnalyticsTagsReading::of(const QString& path, const std::optional<FileStamp>& stamp,
                                              const LoadResult& result) {
    AnalyticsTagsReading reading;
    reading.m_path = path;
    if (!result.ok) {
        reading.m_unusable = path + " cannot be read (" + result.error + ")";
        return reading;
    }
    // A failed load has returned without a stamp, so isCurrent() stays false for it. A malformed
    // file keeps its stamp and is current until it changes.
    reading.m_stamp = stamp;
    reading.m_tags = AnalyticsTagsParser::parse(result.data, path, &reading.m_problems);
    if (!reading.m_tags)
        reading.m_unusable = path + " is not well-formed";
    else if (reading.m_tags->endpoint().isEmpty())
        reading.m_unusable = path + " names no usable collector (analytics are off)";
    return reading;
}

bool AnalyticsTagsReading::isCurrent(const QString& path, const std::optional<FileStamp>& stamp) const {
    // Two absent stamps compare equal, so the stamp's presence is tested first.
    return m_stamp && path == m_path && stamp == m_stamp;
}
