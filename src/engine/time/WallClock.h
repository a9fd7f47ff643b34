#pragma once

#include <QDateTime>
#include <functional>

// The date and time of day in UTC, for what must carry it beyond the run: the
// analytics hits say when they happened, and are dropped when a day old. Everything
// that waits, fades or counts reads the project Clock instead. Tests install a source
// of their own. Main thread only.
class WallClock {
public:
    using Source = std::function<QDateTime()>;

    // The installed source's answer, or the system's time; in UTC.
    static QDateTime nowUtc();
    // An empty source gives the system's time back.
    static void setSource(Source source) { m_source = std::move(source); }

private:
    static inline Source m_source;
};
