#include "LocalHttpServer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpSocket>

namespace {
constexpr int LOWEST_PORT = 10000;

// The first port the system hands out by itself, to outgoing connections and to
// listens on port 0.
int firstEphemeralPort() {
    QFile range("/proc/sys/net/ipv4/ip_local_port_range");
    const int first =
        range.open(QIODevice::ReadOnly) ? range.readAll().simplified().split(' ').value(0).toInt() : 0;
    return first > LOWEST_PORT ? first : 32768;
}
} // namespace

// The port is one the system never hands out by itself: while the server is stopped,
// no test process listening on port 0 can be given it, and no connection to it can
// come from that same port (a connection to itself), so it is still free to start on.
LocalHttpServer::LocalHttpServer(int status, bool silent) : m_status(status), m_silent(silent) {
    const int below = firstEphemeralPort();
    for (int attempt = 0; attempt < 100 && !m_server.isListening(); ++attempt)
        m_server.listen(QHostAddress::LocalHost,
                        quint16(QRandomGenerator::global()->bounded(LOWEST_PORT, below)));
    m_port = m_server.serverPort();
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] { onConnection(); });
}

bool LocalHttpServer::start() {
    return m_server.isListening() || m_server.listen(QHostAddress::LocalHost, m_port);
}

QString LocalHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

quint16 LocalHttpServer::closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LocalHttpServer::onConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray head = socket->readAll();
            if (!head.contains("\r\n\r\n"))
                return;
            m_requests.push_back(head.left(head.indexOf("\r\n")));
            if (m_silent)
                return;
            const auto [status, body] =
                m_answers.value(m_requests.back().split(' ').value(1), {m_status, QByteArray()});
            socket->write(
                QStringLiteral("HTTP/1.1 %1 Status\r\nContent-Length: %2\r\nLocation: /elsewhere\r\n"
                               "Connection: close\r\n\r\n")
                    .arg(status)
                    .arg(body.size())
                    .toUtf8() +
                body);
            socket->disconnectFromHost();
        });
    }
}
