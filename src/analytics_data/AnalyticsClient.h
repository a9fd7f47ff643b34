#pragma once

#include "analytics_data/AnalyticsQueue.h"
#include "analytics_data/AnalyticsTagsReading.h"
#include "engine/signal.h"
#include "engine/time/Timer.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QNetworkReply;
class SharedObject;

// Reports page views to a Matomo collector (its HTTP Tracking API), as the analytics
// tag file says: one GET of the file's endpoint per page view of a key with an entry.
//
// Every hit goes through the persisted queue: it leaves it only once the collector
// has answered 2xx, and hits go out one at a time, in order. No answer (no network,
// a refused connection, no answer within ANSWER_TIMEOUT_SECONDS), a 5xx or any other
// answer keeps the hit and tries again later, FIRST_RETRY_SECONDS after the first
// failure, twice as long after each further one up to LONGEST_RETRY_SECONDS, and at
// once when the network is reported available. A 4xx drops the hit with a log line:
// sending it again would be refused again. The waits run on the project clock; the
// hits' own times come from the WallClock.
//
// The tag file (a same-named file in the documents folder wins over the shipped one)
// is read, and parsed, off the main thread, once, and again only when it has changed
// (its size or modification time) or could not be read: a page view becomes a hit, and
// is kept, at once while the last reading holds, else once the new reading is back,
// which serves the page views asked for meanwhile too. Its problems are said once per
// reading. A key without an entry, or a file that cannot be read or names no usable
// collector, sends nothing and says so in the log; nothing of it reaches the player.
// Main thread only; the frame driver must outlive the client.
class AnalyticsClient {
public:
    static constexpr double FIRST_RETRY_SECONDS = 5;
    static constexpr double LONGEST_RETRY_SECONDS = 300;
    static constexpr double ANSWER_TIMEOUT_SECONDS = 30;
    static inline const QString TAG_FILE = QStringLiteral("qel-analytics.xml");
    static inline const QString SHIPPED_TAG_FILE = QStringLiteral("data/qel-analytics.xml");
    // The key of the visitor id in the persisted record.
    static inline const QString VISITOR_ID_KEY = QStringLiteral("visitorId");

    // Reads the queue of `queueFile` and starts sending it. The visitor id is read
    // from `record`, or made and written there on the first run. `networkStatus`
    // (may be null) tells when the network comes and goes; it must outlive the client.
    AnalyticsClient(const QString& queueFile, std::shared_ptr<SharedObject> record,
                    Signal<bool>* networkStatus = nullptr);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // Asks for one hit for `key`, dated now: it is queued when the tag file has been
    // read. Returns at once.
    void sendPageHit(const QString& key);

    // 16 hex digits, the same on every run.
    const QString& visitorId() const { return m_visitorId; }
    const AnalyticsQueue& queue() const { return m_queue; }

private:
    struct Request {
        QString key;
        QDateTime time;
    };

    void readTagFile();
    void onTagFileRead(AnalyticsTagsReading reading, const std::vector<Request>& requests);
    // Queues the hits of `requests` that `reading` gives, and saves the queue.
    void useTagFile(const AnalyticsTagsReading& reading, const std::vector<Request>& requests);
    // Queues the hit of `request` when the key has an entry; true when it did.
    bool queueHit(const AnalyticsTagsVO& tags, const QString& path, const Request& request);
    void sendNext();
    void onAnswer();
    void onNoAnswer();
    void dropInFlight();
    void retryLater(const QString& reason);
    void onNetworkStatus(bool available);

    AnalyticsQueue m_queue;
    QString m_visitorId;
    // Page views waiting for the next reading of the tag file.
    std::vector<Request> m_waiting;
    bool m_reading = false;
    // The last reading of the tag file, used while the file stays as it was.
    std::optional<AnalyticsTagsReading> m_tagFile;
    QNetworkReply* m_inFlight = nullptr;
    // The hit in flight left the queue to make room: its answer concerns no hit now.
    bool m_inFlightDropped = false;
    double m_retryDelay = FIRST_RETRY_SECONDS;
    Timer m_retry{FIRST_RETRY_SECONDS};
    Timer m_answerTimeout{ANSWER_TIMEOUT_SECONDS};
    Signal<bool>* m_networkStatus;
    Signal<bool>::ListenerId m_networkListener = 0;
    // Receives the replies' notices: dropping the client disconnects them.
    QObject m_replies;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
