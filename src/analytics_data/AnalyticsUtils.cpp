/*
 * Keeps at most one client for the whole class and passes page views to it; without one, a view is
 * only logged.
 */
#include "analytics_data/AnalyticsUtils.h"

#include "analytics_data/AnalyticsClient.h"
#include "engine/Log.h"
#include "engine/io/Paths.h"

#include <QDir>

void AnalyticsUtils::start(std::shared_ptr<SharedObject> record, Signal<bool>* networkStatus) {
    // Both clients would use the same queue file, so the old one is deleted before the new one is
    // made.
    stop();
    m_client = new AnalyticsClient(QDir(Paths::settingsDir()).filePath(QUEUE_FILE), std::move(record),
                                   networkStatus);
}

void AnalyticsUtils::stop() {
    delete m_client;
    m_client = nullptr;
}

void AnalyticsUtils::handlePageOpened(const QString& key) {
    Log::debug("Page opened: " + key);
    if (m_client)
        m_client->sendPageHit(key);
    else
        Log::debug("analytics: not started: nothing is sent for \"" + key + "\"");
}
