/*
 * Holds undelivered page views in memory, oldest at the front, and moves them to and from a
 * compact JSON file. The constructor loads the file through read(), which turns each entry into a
 * hit with hitOf(); save() goes the other way through write() and entryOf(). push() and
 * dropStale() change only the memory, so a change outlives the run only if save() follows it.
 * Reading applies the size limit but not the age limit: old hits stay until dropStale() is called.
 */
#include "analytics_data/AnalyticsQueue.h"

#include "engine/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "engine/io/SourceLines.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The hit an entry of the file gives, or a hit without endpoint when it gives none.
AnalyticsHitVO hitOf(const QJsonObject& entry) {
    AnalyticsHitVO hit{entry.value("endpoint").toString(), entry.value("siteId").toInt(),
                       entry.value("actionName").toString(), entry.value("pageUrl").toString(),
                       AnalyticsHitVO::timeOf(entry.value("time").toString())};
    // A missing key, or a value of another type, has become an empty text or 0 by now and fails
    // here. The action name and page address are not tested, so an entry lacking them is still
    // kept.
    const bool usable = Paths::isWebAddress(hit.endpoint) && hit.siteId > 0 && hit.time.isValid();
    return usable ? hit : AnalyticsHitVO{};
}

// The keys and the cdt() text must stay those hitOf() reads, or saved hits are left out at the
// next start.
QJsonObject entryOf(const AnalyticsHitVO& hit) {
    return {{"endpoint", hit.endpoint},
            {"siteId", hit.siteId},
            {"actionName", hit.actionName},
            {"pageUrl", hit.pageUrl},
            {"time", hit.cdt()}};
}
} // namespace

AnalyticsQueue::AnalyticsQueue(QString file) : m_file(std::move(file)) {
    QFile stored(m_file);
    if (!stored.exists())
        return;
    if (!stored.open(QIODevice::ReadOnly)) {
        Log::debug("analytics: the queue " + m_file + " cannot be read (" + stored.errorString() +
                   "): it starts empty");
        return;
    }
    std::vector<ReadProblemVO> problems;
    m_hits = read(stored.readAll(), m_file, &problems);
    for (const ReadProblemVO& problem : problems)
        Log::problem(problem.describe());
}

bool AnalyticsQueue::push(AnalyticsHitVO hit) {
    const bool full = m_hits.size() >= MAX_HITS;
    if (full) {
        Log::debug("analytics: the queue is full (" + QString::number(MAX_HITS) + " hits): the oldest, " +
                   m_hits.front().describe() + ", is dropped");
        // Removing before adding keeps the size within the limit: 1000 hits become 999, then 1000
        // again. The log line above needs the oldest hit, so it comes first.
        m_hits.pop_front();
    }
    m_hits.push_back(std::move(hit));
    return full;
}

// A hit dated a day or more ahead (a clock set wrong when it was queued, or a queue file
// written by hand) would never grow old: it goes too.
std::size_t AnalyticsQueue::dropStale(const QDateTime& now) {
    return std::erase_if(m_hits, [&now](const AnalyticsHitVO& hit) {
        // Positive for a hit in the past. One from 12:00:00 yesterday is 86400 seconds old at
        // 12:00:00 today and goes; a second earlier it is 86399 and stays.
        const qint64 age = hit.time.secsTo(now);
        if (age >= MAX_AGE_SECONDS)
            Log::debug("analytics: " + hit.describe() +
                       " is dropped: 24 hours old, too late for the collector");
        else if (age <= -MAX_AGE_SECONDS)
            Log::debug("analytics: " + hit.describe() + " is dropped: dated a day or more ahead of now");
        return age >= MAX_AGE_SECONDS || age <= -MAX_AGE_SECONDS;
    });
}

void AnalyticsQueue::save() const {
    AtomicFile::replace(m_file, write(m_hits), "the analytics queue");
}

std::deque<AnalyticsHitVO> AnalyticsQueue::read(const QByteArray& text, const QString& fileName,
                                                std::vector<ReadProblemVO>* problems) {
    const SourceLines lines(text);
    const auto report = [&](int line, const QString& message) {
        if (problems)
            problems->push_back({fileName, line, message});
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        report(lines.lineAt(error.offset),
               "the queue is not JSON (" + error.errorString() + "): it starts empty");
        return {};
    }
    if (!document.isObject()) {
        report(1, "the queue is not a JSON object: it starts empty");
        return {};
    }
    // A missing "hits", or one that is not a list, gives an empty array and so an empty queue,
    // with no problem reported.
    const QJsonArray entries = document.object().value("hits").toArray();
    std::deque<AnalyticsHitVO> hits;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        AnalyticsHitVO hit = hitOf(entries[i].toObject());
        // An empty endpoint is how hitOf() marks an unusable entry. One that is not an object is
        // read as an empty object and ends here too. JSON values carry no position, so the message
        // counts entries from 1 instead of naming a line.
        if (hit.endpoint.isEmpty())
            report(0, "hit " + QString::number(i + 1) + " of the queue is not a hit: it is left out");
        else
            hits.push_back(std::move(hit));
    }
    if (hits.size() > MAX_HITS) {
        report(0, QString::number(hits.size() - MAX_HITS) +
                      " of the queue's oldest hits are left out: it keeps " + QString::number(MAX_HITS));
        // The newest are at the end: of 1003 hits, the first three go.
        hits.erase(hits.begin(), hits.end() - qsizetype(MAX_HITS));
    }
    return hits;
}

QByteArray AnalyticsQueue::write(const std::deque<AnalyticsHitVO>& hits) {
    QJsonArray entries;
    for (const AnalyticsHitVO& hit : hits)
        entries.append(entryOf(hit));
    return QJsonDocument(QJsonObject{{"hits", entries}}).toJson(QJsonDocument::Compact);
}
