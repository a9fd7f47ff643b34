#pragma once

#include "engine/signal.h"
#include "engine/time/Scheduler.h"

#include <QObject>
#include <QString>

class FrameDriver;
class QNetworkReply;
class QTcpSocket;

// One check of whether a server answers, within a timeout on the project clock.
// An http or https address is asked for its headers (HEAD): any HTTP answer, error
// statuses and redirects included, means reachable; a refused connection, an unknown
// host or no answer in time means not. Any other address ("host:port", rtmp://...)
// is checked by opening a TCP connection to its host and port (the scheme's usual
// port when none is given). An empty address has no server to reach and counts as
// reachable; an address with no host is unreachable.
//
// resultSgnl reports exactly once per start(), always later through the event loop,
// never inside start(). stop() (or destroying the probe, also from inside a result
// listener) ends the check silently. Main thread only; the frame driver current at
// start() must outlive the check.
class ReachabilityProbe {
public:
    ReachabilityProbe(QString address, int timeoutMs);
    ~ReachabilityProbe();
    ReachabilityProbe(const ReachabilityProbe&) = delete;
    ReachabilityProbe& operator=(const ReachabilityProbe&) = delete;

    // The port a connection to an address of `scheme` uses when the address names none.
    static int defaultPort(const QString& scheme) {
        if (scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            return 443;
        if (scheme.compare(QLatin1String("rtmp"), Qt::CaseInsensitive) == 0)
            return 1935;
        return 80;
    }

    const QString& address() const { return m_address; }
    // Starts a check; does nothing while one runs.
    void start();
    void stop();
    bool running() const { return m_running; }

    Signal<bool> resultSgnl;

private:
    void askHttp(const QString& url);
    void connectTcp(const QString& host, int port);
    void reportLater(bool reachable);
    void report(bool reachable);
    void release();

    QString m_address;
    int m_timeoutMs;
    bool m_running = false;
    // Tells a stale queued report from the current check's.
    quint64 m_check = 0;
    // Parent of the connections' lambdas: destroying the probe disconnects them all.
    QObject m_context;
    QNetworkReply* m_reply = nullptr;
    QTcpSocket* m_socket = nullptr;
    FrameDriver* m_driver = nullptr;
    Scheduler::TaskId m_timeoutTask = 0;
};
