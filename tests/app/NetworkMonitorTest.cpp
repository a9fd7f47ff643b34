/*
 * Probes real local sockets and checks the status that comes back through the signal and, in the
 * first two tests, through isNetwork(). Each test sets Options::probeURL and attaches its spy
 * before calling probe(), then runs the event loop until a report arrives.
 */
#include "app/NetworkMonitor.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "SignalSpy.h"
#include "common/Options.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
// Runs the event loop until the monitor has reported or the probe's timeout (plus
// a margin) has passed; the real socket decides when.
bool waitForReport(const SignalSpy<bool>& spy) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (spy.count() == 0 && elapsed.elapsed() < NetworkMonitor::PROBE_TIMEOUT_MS + 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // False on a timeout, and also when two reports arrived in the same pass of the loop.
    return spy.count() == 1;
}
} // namespace

struct NetworkMonitorTest : ::testing::Test {
    // The probe address is class-wide, so it must not outlast the test that set it.
    ~NetworkMonitorTest() override { Options::resetToBuiltIn(); }
};

TEST_F(NetworkMonitorTest, AServerThatAnswersIsReachable) {
    LocalHttpServer server(204);
    Options::probeURL = server.url();
    SignalSpy<bool> spy(NetworkMonitor::networkStatusSgnl());
    LogCapture log;
    NetworkMonitor::probe();
    // Checked before the event loop runs, so probe() itself must write this line.
    EXPECT_TRUE(log.contains("NETWORK JUST CHANGED!"));
    ASSERT_TRUE(waitForReport(spy));
    EXPECT_TRUE(std::get<0>(spy.last()));
    EXPECT_TRUE(NetworkMonitor::isNetwork());
}

TEST_F(NetworkMonitorTest, AClosedPortIsUnreachableWithinTheTimeout) {
    Options::probeURL = QString("127.0.0.1:%1").arg(LocalHttpServer::closedPort());
    SignalSpy<bool> spy(NetworkMonitor::networkStatusSgnl());
    NetworkMonitor::probe();
    ASSERT_TRUE(waitForReport(spy));
    EXPECT_FALSE(std::get<0>(spy.last()));
    EXPECT_FALSE(NetworkMonitor::isNetwork());
}

TEST_F(NetworkMonitorTest, ANewProbeReplacesTheRunningOneWhichNeverReports) {
    LocalHttpServer server(204);
    Options::probeURL = QString("127.0.0.1:%1").arg(LocalHttpServer::closedPort());
    SignalSpy<bool> spy(NetworkMonitor::networkStatusSgnl());
    NetworkMonitor::probe();
    Options::probeURL = server.url();
    NetworkMonitor::probe();
    ASSERT_TRUE(waitForReport(spy));
    // One more pass lets a late report from the replaced probe show up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1u);
    EXPECT_TRUE(std::get<0>(spy.last()));
}
