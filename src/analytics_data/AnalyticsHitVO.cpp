/*
 * Gives a page view's hit its outward forms: the address that reports it, a line for the log, and
 * its time as text. The address is the endpoint with the encoded query, and the query takes its
 * time from cdt. timeOf is the inverse of cdt, to the second, so both rely on the same two
 * formats.
 */
#include "analytics_data/AnalyticsHitVO.h"

#include <utility>

namespace {
const QString DATE_FORMAT = QStringLiteral("yyyy-MM-dd");
const QString TIME_FORMAT = QStringLiteral("HH:mm:ss");
} // namespace

QString AnalyticsHitVO::cdt() const {
    // Converted first, so a time of 14:05:09 two hours ahead of UTC is written as 12:05:09.
    const QDateTime utc = time.toUTC();
    return utc.date().toString(DATE_FORMAT) + ' ' + utc.time().toString(TIME_FORMAT);
}

// Date and time are read apart, in UTC: read as one local time, an hour that a change
// of the clocks skips would not exist.
QDateTime AnalyticsHitVO::timeOf(const QString& cdt) {
    // Ten characters of date, a space and eight of clock make 19; testing the size first keeps the
    // index 10 in range.
    if (cdt.size() != 19 || cdt[10] != ' ')
        return {};
    const QDate date = QDate::fromString(cdt.left(10), DATE_FORMAT);
    const QTime clock = QTime::fromString(cdt.mid(11), TIME_FORMAT);
    // Text of the right shape can still name no real time, such as month 13; the result is then an
    // invalid QDateTime.
    if (!date.isValid() || !clock.isValid())
        return {};
    return QDateTime(date, clock, Qt::UTC);
}

QByteArray AnalyticsHitVO::query(const QString& visitorId, quint32 rand) const {
    const std::pair<const char*, QString> fields[] = {{"idsite", QString::number(siteId)},
                                                      {"rec", "1"},
                                                      {"action_name", actionName},
                                                      {"url", pageUrl},
                                                      {"_id", visitorId},
                                                      {"rand", QString::number(rand)},
                                                      {"apiv", "1"},
                                                      {"cdt", cdt()}};
    QByteArray query;
    for (const auto& [name, value] : fields) {
        if (!query.isEmpty())
            query += '&';
        query += name;
        query += '=';
        // Encoding each value keeps its own & and = from splitting the fields: "A & B" becomes
        // A%20%26%20B.
        query += QUrl::toPercentEncoding(value);
    }
    return query;
}

QUrl AnalyticsHitVO::address(const QString& visitorId, quint32 rand) const {
    QUrl url(endpoint);
    // The query is plain ASCII after encoding, so Latin-1 loses nothing, and it replaces any query
    // the endpoint had. Strict mode takes it as already encoded.
    url.setQuery(QString::fromLatin1(query(visitorId, rand)), QUrl::StrictMode);
    return url;
}

QString AnalyticsHitVO::describe() const {
    return '"' + actionName + "\" of " + cdt();
}
