#include "app/NetworkMonitor.h"
#include "LogCapture.h"
#include "SignalSpy.h"
#include "app/Options.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {
// A real HTTP server on the loopback: answers every request with 204.
class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                QObject::connect(client, &QTcpSocket::readyRead, client, [client] {
                    client->readAll();
                    client->write("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
                    client->disconnectFromHost();
                });
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

// A loopback port that nothing listens on.
QString closedPortAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QString("127.0.0.1:%1").arg(port);
}

// Runs the event loop until the monitor has reported or the probe's timeout (plus
// a margin) has passed; the real socket decides when.
bool waitForReport(const SignalSpy<bool>& spy) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (spy.count() == 0 && elapsed.elapsed() < NetworkMonitor::PROBE_TIMEOUT_MS + 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return spy.count() == 1;
}
} // namespace

struct NetworkMonitorTest : ::testing::Test {
    ~NetworkMonitorTest() override { Options::resetToBuiltIn(); }
};

TEST_F(NetworkMonitorTest, AServerThatAnswersIsReachable) {
    LoopbackHttpServer server;
    Options::probeURL = server.url();
    SignalSpy<bool> spy(NetworkMonitor::networkStatusSgnl());
    LogCapture log;
    NetworkMonitor::probe();
    EXPECT_TRUE(log.contains("NETWORK JUST CHANGED!"));
    ASSERT_TRUE(waitForReport(spy));
    EXPECT_TRUE(std::get<0>(spy.last()));
    EXPECT_TRUE(NetworkMonitor::isNetwork());
}

TEST_F(NetworkMonitorTest, AClosedPortIsUnreachableWithinTheTimeout) {
    Options::probeURL = closedPortAddress();
    SignalSpy<bool> spy(NetworkMonitor::networkStatusSgnl());
    NetworkMonitor::probe();
    ASSERT_TRUE(waitForReport(spy));
    EXPECT_FALSE(std::get<0>(spy.last()));
    EXPECT_FALSE(NetworkMonitor::isNetwork());
}

TEST_F(NetworkMonitorTest, ANewProbeReplacesTheRunningOneWhichNeverReports) {
    LoopbackHttpServer server;
    Options::probeURL = closedPortAddress();
    SignalSpy<bool> spy(NetworkMonitor::networkStatusSgnl());
    NetworkMonitor::probe();
    Options::probeURL = server.url();
    NetworkMonitor::probe();
    ASSERT_TRUE(waitForReport(spy));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1u);
    EXPECT_TRUE(std::get<0>(spy.last()));
}
