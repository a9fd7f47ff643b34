#include "TcpRelay.h"

#include <QTcpSocket>
#include <algorithm>

namespace {
constexpr int PACE_MS = 10;
// A late turn of the event loop passes on no more than this much time's worth, so
// that the player never gets a burst.
constexpr qint64 MAX_PASS_MS = 50;
} // namespace

TcpRelay::TcpRelay(quint16 targetPort) : m_targetPort(targetPort) {
    QObject::connect(&m_listener, &QTcpServer::newConnection, [this] { accept(); });
    m_listener.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_pace, &QTimer::timeout, [this] { passOn(); });
    m_pace.start(PACE_MS);
    m_sincePass.start();
}

TcpRelay::~TcpRelay() {
    cut();
}

void TcpRelay::cut() {
    m_cut = true;
    for (const auto& link : m_links) {
        link->player->abort();
        link->server->abort();
    }
    m_links.clear();
}

void TcpRelay::limitTo(qint64 bytesPerSecond) {
    m_bytesPerSecond = bytesPerSecond;
    for (const auto& link : m_links) {
        link->bytesPerSecond = bytesPerSecond;
        link->server->setReadBufferSize(bytesPerSecond / 10);
        if (bytesPerSecond == 0)
            link->player->write(link->server->readAll());
    }
}

void TcpRelay::accept() {
    while (QTcpSocket* accepted = m_listener.nextPendingConnection()) {
        if (m_cut) {
            accepted->abort();
            accepted->deleteLater();
            continue;
        }
        auto link = std::make_unique<Link>();
        accepted->setParent(nullptr);
        link->player.reset(accepted);
        link->server = std::make_unique<QTcpSocket>();
        link->bytesPerSecond = m_bytesPerSecond;
        // What the server sends beyond the rate waits in the kernel, where the server
        // feels it, not in the relay's memory.
        link->server->setReadBufferSize(m_bytesPerSecond / 10);
        Link* raw = link.get();
        QObject::connect(raw->player.get(), &QTcpSocket::readyRead, [raw] {
            if (raw->server->state() != QAbstractSocket::UnconnectedState)
                raw->server->write(raw->player->readAll());
        });
        QObject::connect(raw->server.get(), &QTcpSocket::readyRead, [raw] {
            if (raw->bytesPerSecond == 0)
                raw->player->write(raw->server->readAll());
        });
        // A server that closes its end has its last bytes passed on first, at the rate,
        // and then the player's connection is closed as the server's was. One that is
        // down refuses the connection, which is no disconnection: the player's is closed
        // at once.
        QObject::connect(raw->player.get(), &QTcpSocket::disconnected, [this, raw] { drop(raw); });
        QObject::connect(raw->server.get(), &QTcpSocket::disconnected, [this, raw] {
            raw->serverClosed = true;
            closeWhenPassedOn(raw);
        });
        QObject::connect(raw->server.get(), &QTcpSocket::errorOccurred,
                         [this, raw](QAbstractSocket::SocketError error) {
                             if (error != QAbstractSocket::RemoteHostClosedError)
                                 drop(raw);
                         });
        link->server->connectToHost(QHostAddress::LocalHost, m_targetPort);
        m_links.push_back(std::move(link));
    }
}

void TcpRelay::passOn() {
    const qint64 elapsedMs = std::min(m_sincePass.restart(), MAX_PASS_MS);
    for (const auto& link : m_links) {
        const qint64 allowance = link->bytesPerSecond * elapsedMs / 1000;
        if (const qint64 bytes = std::min(allowance, link->server->bytesAvailable()); bytes > 0)
            link->player->write(link->server->read(bytes));
        closeWhenPassedOn(link.get());
    }
}

void TcpRelay::closeWhenPassedOn(Link* link) {
    if (!link->serverClosed || link->server->bytesAvailable() > 0)
        return;
    // What was written still goes out before the close.
    link->player->disconnectFromHost();
}

void TcpRelay::drop(Link* link) {
    // Later: the socket that told the disconnection is still in its signal.
    QTimer::singleShot(0, &m_listener, [this, link] {
        const auto it = std::find_if(m_links.begin(), m_links.end(),
                                     [link](const auto& held) { return held.get() == link; });
        if (it == m_links.end())
            return;
        (*it)->player->abort();
        (*it)->server->abort();
        m_links.erase(it);
    });
}
