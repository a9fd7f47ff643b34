/*
 * Runs one check at a time and brings its outcome to report(). For a non-empty address start()
 * arms the timeout, then asks over HTTP or opens a TCP connection. The first outcome wins, because
 * report() calls release(), which cancels the timeout and drops the reply or socket before
 * dispatching. Outcomes known without the network go through reportLater().
 */
#include "engine/net/ReachabilityProbe.h"

#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "engine/time/FrameDriver.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

ReachabilityProbe::ReachabilityProbe(QString address, int timeoutMs)
    : m_address(std::move(address)), m_timeoutMs(std::max(0, timeoutMs)) {}

ReachabilityProbe::~ReachabilityProbe() {
    release();
}

void ReachabilityProbe::start() {
    if (m_running)
        return;
    m_running = true;
    // After start, stop, start with an empty address, the first queued report carries 1 while
    // m_check is 2, so it is ignored.
    ++m_check;
    if (m_address.isEmpty()) {
        reportLater(true);
        return;
    }
    m_driver = &FrameDriver::current();
    m_timeoutTask = m_driver->scheduler().delay(m_timeoutMs / 1000.0, [this] { report(false); });
    if (Paths::isWebAddress(m_address)) {
        askHttp(m_address);
        return;
    }
    // "host:port" parses as a URL whose scheme is the host; give it one first.
    const QUrl url(m_address.contains("://") ? m_address : "tcp://" + m_address);
    if (url.host().isEmpty()) {
        reportLater(false);
        return;
    }
    connectTcp(url.host(), url.port(defaultPort(url.scheme())));
}

void ReachabilityProbe::askHttp(const QString& url) {
    QNetworkRequest request{QUrl(url)};
    // A redirect is already an answer, so it is not followed; a cached answer would say nothing
    // about the server now.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = Loader::network().head(request);
    QNetworkReply* reply = m_reply;
    QObject::connect(reply, &QNetworkReply::finished, &m_context, [this, reply] {
        // The status attribute exists only when an HTTP response arrived, so a 404 passes.
        report(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    });
}

void ReachabilityProbe::connectTcp(const QString& host, int port) {
    m_socket = new QTcpSocket();
    QObject::connect(m_socket, &QTcpSocket::connected, &m_context, [this] { report(true); });
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, &m_context, [this] { report(false); });
    m_socket->connectToHost(host, port);
}

void ReachabilityProbe::reportLater(bool reachable) {
    QTimer::singleShot(0, &m_context, [this, reachable, check = m_check] {
        if (check == m_check)
            report(reachable);
    });
}

void ReachabilityProbe::report(bool reachable) {
    if (!m_running)
        return;
    release();
    // Last: a listener may destroy the probe.
    resultSgnl.dispatch(reachable);
}

void ReachabilityProbe::stop() {
    release();
}

void ReachabilityProbe::release() {
    m_running = false;
    if (m_timeoutTask) {
        m_driver->scheduler().cancel(m_timeoutTask);
        m_timeoutTask = 0;
    }
    // Replies and sockets may be mid-signal here: they go through deleteLater.
    if (m_reply) {
        // abort() emits finished; with the connection cut first, that does not come back into
        // report().
        m_reply->disconnect(&m_context);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (m_socket) {
        m_socket->disconnect(&m_context);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}
