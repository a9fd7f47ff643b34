#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>

// A tiny HTTP server on 127.0.0.1 inside the test process: every request gets an
// empty answer with the given status, or, when silent, is read and never answered
// (a server that hangs). Requests are served while the test runs the event loop.
class LocalHttpServer {
public:
    explicit LocalHttpServer(int status = 200, bool silent = false);

    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString& path = "/") const;
    // The request lines received so far ("HEAD /x HTTP/1.1").
    const QList<QByteArray>& requests() const { return m_requests; }

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

private:
    void onConnection();

    QTcpServer m_server;
    int m_status;
    bool m_silent;
    QList<QByteArray> m_requests;
};
