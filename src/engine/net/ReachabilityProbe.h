#pragma once

#include "engine/signal.h"

#include <QString>
#include <QTcpSocket>
#include <QTimer>

// One check of whether a server answers: a TCP connection to the address's host
// and port, within a timeout. The address is "host:port" or a URL (http, https,
// rtmp; their usual ports when none is given). An empty address names no server
// and reports false. resultSgnl reports exactly once, always later
// through the event loop; destroying the probe stops it silently. Main thread only.
class ReachabilityProbe {
public:
    ReachabilityProbe(QString address, int timeoutMs);
    ~ReachabilityProbe();
    ReachabilityProbe(const ReachabilityProbe&) = delete;
    ReachabilityProbe& operator=(const ReachabilityProbe&) = delete;

    void start();

    Signal<bool> resultSgnl;

private:
    void report(bool reachable);

    QString m_address;
    int m_timeoutMs;
    QTcpSocket m_socket;
    QTimer m_timeout;
    bool m_reported = false;
};
