#pragma once

#include "engine/signal.h"

#include <QString>
#include <memory>

class AnalyticsClient;
class SharedObject;

// The one entry of the analytics: the screens report each page view here by its
// key, a section's tag or one of the constants below. Class-wide; main thread only.
class AnalyticsUtils {
public:
    static inline const QString ABOUT = QStringLiteral("about");
    static inline const QString HELP = QStringLiteral("help");
    static inline const QString NAVIGATION = QStringLiteral("navigation");
    static inline const QString FACEBOOK = QStringLiteral("facebook");
    static inline const QString TWITTER = QStringLiteral("twitter");
    // The queue of hits not yet delivered, in the user's application data folder.
    static inline const QString QUEUE_FILE = QStringLiteral("analytics-queue.json");

    // Starts this run's client, replacing one started before: it sends what an earlier
    // run left in the queue. The visitor id is kept in `record`; `networkStatus` (may be
    // null) says when the network comes back, and must outlive the client.
    static void start(std::shared_ptr<SharedObject> record, Signal<bool>* networkStatus = nullptr);
    // Drops the client, keeping its queue on disk for the next start.
    static void stop();
    // The client started, or null.
    static AnalyticsClient* client() { return m_client; }

    // Writes "Page opened: " and the key to the log and asks the client for a hit;
    // returns at once. Before start(), nothing is sent.
    static void handlePageOpened(const QString& key);

private:
    // Not destroyed at exit: its timers belong to a frame driver gone by then.
    static inline AnalyticsClient* m_client = nullptr;
};
