#pragma once

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <memory>
#include <vector>

class QTcpSocket;

// A relay on 127.0.0.1 between a player and a real server, for tests of a server that
// stops: every connection made to port() is forwarded to the target port. What the
// server sends back can be passed on at a limited rate, so that the player cannot
// have read the whole medium ahead. cut() closes every connection and resets each new
// one at once, as a server that is down; restore() forwards again. The relay keeps
// listening while cut, so that no other process can take its port.
//
// Main thread; it forwards while the test runs the event loop (RealServers::waitFor).
class TcpRelay {
public:
    explicit TcpRelay(quint16 targetPort);
    ~TcpRelay();

    bool listening() const { return m_listener.isListening(); }
    quint16 port() const { return m_listener.serverPort(); }
    // The most the server's bytes are passed on at, from now on, on every connection;
    // 0 (at first) for no limit.
    void limitTo(qint64 bytesPerSecond);
    void cut();
    void restore() { m_cut = false; }

private:
    struct Link {
        std::unique_ptr<QTcpSocket> player;
        std::unique_ptr<QTcpSocket> server;
        qint64 bytesPerSecond;
        bool serverClosed = false;
    };

    void accept();
    void passOn();
    void drop(Link* link);
    // Closes the player's connection once the server has closed its own and all it
    // sent has been passed on.
    void closeWhenPassedOn(Link* link);

    quint16 m_targetPort;
    qint64 m_bytesPerSecond = 0;
    bool m_cut = false;
    QTcpServer m_listener;
    QTimer m_pace;
    QElapsedTimer m_sincePass;
    std::vector<std::unique_ptr<Link>> m_links;
};
