#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

// One page view for the collector (the Matomo HTTP Tracking API), kept as it was
// when the page opened until the collector has taken it.
class AnalyticsHitVO {
public:
    // The collector's http or https address.
    QString endpoint;
    int siteId = 0;
    // "<level2> / <name>".
    QString actionName;
    QString pageUrl;
    // When the page opened, in UTC, to the second.
    QDateTime time;

    // `time` as the collector's cdt reads it: "YYYY-MM-DD HH:MM:SS", UTC.
    QString cdt() const;
    // A cdt text back as a time; an invalid one when the text is not in that form.
    static QDateTime timeOf(const QString& cdt);
    // The query of one sending, each value percent-encoded (UTF-8): idsite, rec=1,
    // action_name, url, _id (the visitor), rand (against caches on the way), apiv=1
    // and cdt, so that a hit sent late still counts when it happened.
    QByteArray query(const QString& visitorId, quint32 rand) const;
    // The endpoint with that query.
    QUrl address(const QString& visitorId, quint32 rand) const;
    // For log lines: the action name and the time, "\"2 / about\" of 2024-05-01 12:00:00".
    QString describe() const;
};
