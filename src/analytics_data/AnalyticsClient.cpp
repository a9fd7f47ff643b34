/*
 * Turns page keys into queued hits and sends them one by one. A key waits in m_waiting until a
 * reading of the tag file is at hand, becomes a hit in m_queue, and goes out through sendNext,
 * which every path ends in: start, new hits, an answer, the end of a wait, the network's return.
 * At most one request is in flight, held in m_inFlight, and while m_retry runs none is started.
 * The queue is saved after each change made here, so hits outlast the process.
 */
#include "analytics_data/AnalyticsClient.h"

#include "common/ResourceManager.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "engine/io/SharedObject.h"
#include "engine/time/WallClock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace {
// A stored id is used only if it is exactly 16 hex digits; a missing or malformed one is replaced
// and stored.
QString visitorIdOf(SharedObject& record) {
    static const QRegularExpression SIXTEEN_HEX_DIGITS(QStringLiteral("^[0-9a-fA-F]{16}$"));
    const QString stored = record.value(AnalyticsClient::VISITOR_ID_KEY).toString();
    if (SIXTEEN_HEX_DIGITS.match(stored).hasMatch())
        return stored;
    // Width 16, base 16 and the fill '0' keep the length fixed: the number 42 becomes fourteen
    // zeros and then 2a.
    const QString made =
        QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
    record.setValue(AnalyticsClient::VISITOR_ID_KEY, made);
    return made;
}
} // namespace

AnalyticsClient::AnalyticsClient(const QString& queueFile, std::shared_ptr<SharedObject> record,
                                 Signal<bool>* networkStatus)
    : m_queue(queueFile), m_visitorId(visitorIdOf(*record)), m_networkStatus(networkStatus) {
    m_retry.tickSgnl.add([this] { sendNext(); });
    m_answerTimeout.tickSgnl.add([this] { onNoAnswer(); });
    if (m_networkStatus)
        m_networkListener = m_networkStatus->add([this](bool available) { onNetworkStatus(available); });
    // Hits left in the queue file by an earlier run start going out here, without waiting for a
    // page view.
    sendNext();
}

AnalyticsClient::~AnalyticsClient() {
    // The signal outlives the client, so a listener left in it would call into a destroyed object.
    if (m_networkStatus)
        m_networkStatus->remove(m_networkListener);
    dropInFlight();
}

// Deleted rather than aborted: the network thread may have queued a failure for it
// already, which would come after the abort as a second error, refused with a warning;
// deleting the reply drops what was queued for it, and stops the request.
void AnalyticsClient::dropInFlight() {
    if (!m_inFlight)
        return;
    QObject::disconnect(m_inFlight, nullptr, &m_replies, nullptr);
    delete std::exchange(m_inFlight, nullptr);
    // The flag speaks of the deleted request only; left set, it would make the next answer pass
    // for one that concerns no hit.
    m_inFlightDropped = false;
}

void AnalyticsClient::sendPageHit(const QString& key) {
    // Cut to whole seconds, the precision a hit's cdt text can carry.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(WallClock::nowUtc().toSecsSinceEpoch(), Qt::UTC);
    m_waiting.push_back({key, now});
    if (!m_reading)
        readTagFile();
}

// A look at the file's folder entry tells whether the last reading still holds; the
// reading itself, and the parsing of a file that may be large, are done on a worker.
void AnalyticsClient::readTagFile() {
    const QString path = ResourceManager::getDebugPath(TAG_FILE).value_or(SHIPPED_TAG_FILE);
    // The stamp is taken before the load begins, so a file changed during the load no longer
    // matches it and is read again at the next page view.
    const std::optional<FileStamp> stamp = FileStamp::of(Paths::resolve(path));
    if (m_tagFile && m_tagFile->isCurrent(path, stamp)) {
        useTagFile(*m_tagFile, std::exchange(m_waiting, {}));
        sendNext();
        return;
    }
    m_reading = true;
    // The waiting requests move into the callback, which leaves m_waiting to those that arrive
    // during the load.
    Loader::loadParsed<AnalyticsTagsReading>(
        path,
        [path, stamp](const LoadResult& result) { return AnalyticsTagsReading::of(path, stamp, result); },
        [this, alive = std::weak_ptr<bool>(m_alive),
         requests = std::exchange(m_waiting, {})](AnalyticsTagsReading reading) {
            // The client may be gone when the load completes; the weak pointer tells so before any
            // member is touched.
            if (!alive.expired())
                onTagFileRead(std::move(reading), requests);
        });
}

void AnalyticsClient::onTagFileRead(AnalyticsTagsReading reading, const std::vector<Request>& requests) {
    // Cleared first, because readTagFile below may start another load and set it again.
    m_reading = false;
    for (const ReadProblemVO& problem : reading.problems())
        Log::problem(problem.describe());
    m_tagFile = std::move(reading);
    useTagFile(*m_tagFile, requests);
    // Page views asked for during the load have their own look at the file: with an unchanged
    // stamp they are queued at once, otherwise they wait for one more load.
    if (!m_waiting.empty())
        readTagFile();
    sendNext();
}

void AnalyticsClient::useTagFile(const AnalyticsTagsReading& reading, const std::vector<Request>& requests) {
    bool queued = false;
    for (const Request& request : requests) {
        // queueHit stands on the left of the || so that it runs for every request; the other way
        // round, the first hit queued would keep the later ones out.
        if (reading.unusable().isEmpty())
            queued = queueHit(reading.tags(), reading.path(), request) || queued;
        else
            Log::debug("analytics: " + reading.unusable() + ": nothing is sent for \"" + request.key + "\"");
    }
    if (queued)
        m_queue.save();
}

bool AnalyticsClient::queueHit(const AnalyticsTagsVO& tags, const QString& path, const Request& request) {
    const AnalyticsPageVO* page = tags.pageFor(request.key);
    if (!page) {
        Log::debug("analytics: no entry for the page key \"" + request.key + "\" in " + path +
                   ": nothing is sent");
        return false;
    }
    const bool droppedOldest = m_queue.push(
        {tags.endpoint(), tags.siteId, page->actionName(), tags.pageAddress(*page), request.time});
    // The oldest hit is the one in flight, if there is one, so making room has just removed the
    // hit whose answer is still to come.
    if (droppedOldest && m_inFlight)
        m_inFlightDropped = true;
    return true;
}

void AnalyticsClient::sendNext() {
    if (m_inFlight || m_retry.running())
        return;
    // Stale hits are dropped only here, with nothing in flight, so the first hit cannot change
    // under a request this way.
    if (m_queue.dropStale(WallClock::nowUtc()) > 0)
        m_queue.save();
    if (m_queue.empty())
        return;
    const QNetworkRequest request(
        m_queue.front().address(m_visitorId, QRandomGenerator::global()->generate()));
    m_inFlight = Loader::network().get(request);
    QObject::connect(m_inFlight, &QNetworkReply::finished, &m_replies, [this] { onAnswer(); });
    m_answerTimeout.reset();
    m_answerTimeout.start();
}

// The hit in flight is the queue's first, unless it was dropped to make room meanwhile.
void AnalyticsClient::onAnswer() {
    // Emptied before anything else, as sendNext does nothing while a request is in flight. The
    // reply is deleted later because this runs inside its own signal.
    QNetworkReply* reply = std::exchange(m_inFlight, nullptr);
    reply->deleteLater();
    m_answerTimeout.stop();
    // Read and cleared on every answer, also one that leads to a retry, so that it never carries
    // over to the next request.
    const bool answered = !std::exchange(m_inFlightDropped, false);
    // Without an HTTP answer the attribute is missing and reads as 0, which is neither taken nor
    // refused and so leads to a retry, as a 503 does.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool taken = status >= 200 && status < 300;
    const bool refused = status >= 400 && status < 500;
    if (!taken && !refused) {
        retryLater(status > 0 ? "HTTP " + QString::number(status) : reply->errorString());
        return;
    }
    // If hit A was dropped while in flight, the first in the queue is now B, which has not been
    // sent: removing it for A's answer would lose it.
    if (answered) {
        if (refused)
            Log::debug("analytics: the collector refused " + m_queue.front().describe() + " (HTTP " +
                       QString::number(status) + "): it is dropped");
        m_queue.popFront();
        m_queue.save();
    }
    // A refusal resets the wait as well, since it shows that the collector can be reached.
    m_retryDelay = FIRST_RETRY_SECONDS;
    sendNext();
}

void AnalyticsClient::onNoAnswer() {
    // Frees the place in flight, without which the next try would return at once. The hit itself
    // stays in the queue.
    dropInFlight();
    retryLater("no answer within " + QString::number(ANSWER_TIMEOUT_SECONDS) + " s");
}

void AnalyticsClient::retryLater(const QString& reason) {
    Log::debug("analytics: the collector is not reached (" + reason + "): next try in " +
               QString::number(m_retryDelay) + " s, " + QString::number(m_queue.hits().size()) + " waiting");
    m_retry.setInterval(m_retryDelay);
    m_retry.reset();
    m_retry.start();
    // Doubled after use, for the failure after this one: the waits run 5, 10, 20, 40, 80, 160 and
    // then 300 s, where 320 is capped.
    m_retryDelay = std::min(m_retryDelay * 2, LONGEST_RETRY_SECONDS);
}

void AnalyticsClient::onNetworkStatus(bool available) {
    // Only a wait is cut short; a request in flight is left to its answer or timeout. The delay is
    // not reset, so another failure waits the longer time already set.
    if (!available || !m_retry.running())
        return;
    m_retry.stop();
    sendNext();
}
