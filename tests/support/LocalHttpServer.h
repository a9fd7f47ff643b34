#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <utility>

// A tiny HTTP server on 127.0.0.1 inside the test process: every request gets an
// empty answer with the given status (a path given an answer of its own: that one), or, when silent, is read
// and never answered (a server that hangs). Requests are served while the test runs the event loop. It can be
// stopped (connections are then refused) and started again on its port.
class LocalHttpServer {
public:
    explicit LocalHttpServer(int status = 200, bool silent = false);

    quint16 port() const { return m_port; }
    QString url(const QString& path = "/") const;
    // The request lines received so far ("HEAD /x HTTP/1.1").
    const QList<QByteArray>& requests() const { return m_requests; }
    // The connections taken so far, whatever came over them (another protocol's client
    // sends no HTTP request).
    int connections() const { return m_connections; }

    // The status of the answers from now on.
    void setStatus(int status) { m_status = status; }
    // The answer to a request of `path` ("/a/b.txt") from now on.
    void serve(const QByteArray& path, const QByteArray& body, int status = 200) {
        m_answers[path] = {status, body};
    }
    // Stops listening: connections are refused until start().
    void stop() { m_server.close(); }
    // Listens again on the same port; false when the port could not be had again.
    bool start();

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

private:
    void onConnection();

    QTcpServer m_server;
    quint16 m_port = 0;
    int m_status;
    bool m_silent;
    QList<QByteArray> m_requests;
    QHash<QByteArray, std::pair<int, QByteArray>> m_answers;
    int m_connections = 0;
};
