#pragma once

#include "analytics_data/AnalyticsHitVO.h"
#include "common/ReadProblemVO.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <deque>
#include <vector>

// The page views not yet taken by the collector, oldest first, kept in a file of the
// user's application data folder so that they outlive the run. At most MAX_HITS:
// when full, the oldest is dropped for a new one. A hit a day old is dropped too: the
// collector takes an older date only with a secret token, which a player cannot keep.
// Each drop writes a log line. Changes stay in memory until save(). Main thread only.
class AnalyticsQueue {
public:
    static constexpr std::size_t MAX_HITS = 1000;
    static constexpr qint64 MAX_AGE_SECONDS = 24 * 60 * 60;

    // Reads `file`: none is an empty queue; one that cannot be read or parsed is
    // logged and read as empty; its unusable entries are logged and left out.
    explicit AnalyticsQueue(QString file);

    const std::deque<AnalyticsHitVO>& hits() const { return m_hits; }
    bool empty() const { return m_hits.empty(); }
    const AnalyticsHitVO& front() const { return m_hits.front(); }

    // Adds `hit` last; true when the oldest had to go to make room.
    bool push(AnalyticsHitVO hit);
    void popFront() { m_hits.pop_front(); }
    // Drops the hits that are MAX_AGE_SECONDS old or more at `now`; how many went.
    std::size_t dropStale(const QDateTime& now);
    // Replaces the file whole (AtomicFile), so that it is never found half written: a
    // write that fails is logged, leaves the file as it was and the queue in memory.
    void save() const;

    // The file's form: a JSON object whose "hits" list the hits, oldest first. Reading
    // keeps the last MAX_HITS of a longer list. Problems go to `problems` with
    // `fileName` and their line. Any thread.
    static std::deque<AnalyticsHitVO> read(const QByteArray& text, const QString& fileName,
                                           std::vector<ReadProblemVO>* problems = nullptr);
    static QByteArray write(const std::deque<AnalyticsHitVO>& hits);

private:
    QString m_file;
    std::deque<AnalyticsHitVO> m_hits;
};
