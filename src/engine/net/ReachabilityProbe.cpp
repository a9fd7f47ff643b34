#include "engine/net/ReachabilityProbe.h"

#include <QUrl>

namespace {
int defaultPort(const QString& scheme) {
    if (scheme == "https")
        return 443;
    if (scheme == "rtmp")
        return 1935;
    return 80;
}
} // namespace

ReachabilityProbe::ReachabilityProbe(QString address, int timeoutMs)
    : m_address(std::move(address)), m_timeoutMs(timeoutMs) {
    m_timeout.setSingleShot(true);
    QObject::connect(&m_timeout, &QTimer::timeout, [this] { report(false); });
    QObject::connect(&m_socket, &QTcpSocket::connected, [this] { report(true); });
    QObject::connect(&m_socket, &QTcpSocket::errorOccurred, [this] { report(false); });
}

ReachabilityProbe::~ReachabilityProbe() {
    m_reported = true;
    m_timeout.stop();
    m_socket.abort();
}

void ReachabilityProbe::start() {
    // "host:port" parses as a URL whose scheme is the host; give it one first.
    const QUrl url = QUrl(m_address.contains("://") ? m_address : "tcp://" + m_address);
    if (url.host().isEmpty()) {
        QTimer::singleShot(0, &m_socket, [this] { report(false); });
        return;
    }
    m_timeout.start(m_timeoutMs);
    m_socket.connectToHost(url.host(), url.port(defaultPort(url.scheme().toLower())));
}

void ReachabilityProbe::report(bool reachable) {
    if (m_reported)
        return;
    m_reported = true;
    m_timeout.stop();
    m_socket.abort();
    resultSgnl.dispatch(reachable);
}
