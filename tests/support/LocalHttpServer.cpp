#include "LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(int status, bool silent) : m_status(status), m_silent(silent) {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] { onConnection(); });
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
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray head = socket->readAll();
            if (!head.contains("\r\n\r\n"))
                return;
            m_requests.push_back(head.left(head.indexOf("\r\n")));
            if (m_silent)
                return;
            socket->write(QStringLiteral("HTTP/1.1 %1 Status\r\nContent-Length: 0\r\nLocation: /elsewhere\r\n"
                                         "Connection: close\r\n\r\n")
                              .arg(m_status)
                              .toUtf8());
            socket->disconnectFromHost();
        });
    }
}
