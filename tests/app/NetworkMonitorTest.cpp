/*
 * Runs the network probe against local sockets and checks what the status signal reports: a server
 * reached, a server away, a probe replaced by a newer one, and retries after a failure. The cases
 * set Options::probeURL and attach their spy before they call probe(), so that no report is
 * missed. Monitor and options are class-wide, so the fixture's destructor stops the one and resets
 * the other. The retry cases hold a clock that moves when they advance it, while the sockets still
 * answer in real time.
 */
#include "app/NetworkMonitor.h"
#include "EventPump.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "SignalSpy.h"
#include "common/Options.h"
#include "engine/io/Loader.h"
#include "engine/time/ManualFrameDriver.h"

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
    // False when time ran out without a report, and also when one turn of the loop brought more
    // than one. It suits the first report alone, since a spy that already holds one ends the wait
    // at once.
    return spy.count() == 1;
}
} // namespace

struct NetworkMonitorTest : ::testing::Test {
    ~NetworkMonitorTest() override {
        NetworkMonitor::stop();
        Options::resetToBuiltIn();
    }
};

TEST_F(NetworkMonitorTest, AServerThatAnswersIsReachable) {
    LocalHttpServer server(204);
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
    // Another turn of the loop gives the replaced probe a chance to report late. The value then
    // tells whose report it was: the first probe asked a closed port and could not have given
    // true.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1u);
    EXPECT_TRUE(std::get<0>(spy.last()));
}

namespace {
// When, in answer to a report, a new probe replaces the one that reported.
struct Replacement {
    const char* name;
    void (*replace)();
};

void replaceAtOnce() {
    NetworkMonitor::probe();
}

// Queued by the listener, as the completion of a load finishing then would be: it
// runs once the report is over, before anything queued after it.
void replaceNext() {
    Loader::runOnMain([] { NetworkMonitor::probe(); });
}

void PrintTo(const Replacement& replacement, std::ostream* out) {
    *out << replacement.name;
}
} // namespace

struct ProbeReplacedAfterAResult : NetworkMonitorTest, ::testing::WithParamInterface<Replacement> {};

TEST_P(ProbeReplacedAfterAResult, TheNewProbeReportsItsOwnResult) {
    LocalHttpServer server(204);
    Options::probeURL = QString("127.0.0.1:%1").arg(LocalHttpServer::closedPort());
    SignalSpy<bool> spy(NetworkMonitor::networkStatusSgnl());
    // Added for one report, so that the second probe's result does not start a third.
    const auto replacer = NetworkMonitor::networkStatusSgnl().addOnce([&server](bool) {
        Options::probeURL = server.url();
        GetParam().replace();
    });
    NetworkMonitor::probe();
    EventPump::until([&] { return spy.count() == 2; }, NetworkMonitor::PROBE_TIMEOUT_MS + 1000);
    // Needed if no report came: the listener refers to the local server, which ends with this
    // case, while the signal is class-wide.
    NetworkMonitor::networkStatusSgnl().remove(replacer);
    EventPump::drain();
    std::vector<bool> reports;
    for (const auto& [reachable] : spy.calls())
        reports.push_back(reachable);
    // False from the closed port, then true from the server. A wait that timed out shows here too,
    // as a shorter list.
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_EQ(server.requests().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, ProbeReplacedAfterAResult,
                         ::testing::Values(Replacement{"InsideTheReport", replaceAtOnce},
                                           Replacement{"RightAfterTheReport", replaceNext}),
                         [](const auto& info) { return std::string(info.param.name); });

// The monitor with a clock that the case moves.
struct NetworkMonitorOnTheClock : NetworkMonitorTest {
    // Before the clock goes: a pending retry waits on it.
    ~NetworkMonitorOnTheClock() override { NetworkMonitor::stop(); }
    // Destroyed after the body of the destructor above but before the base class's destructor
    // runs, so the stop in NetworkMonitorTest alone would come too late.
    ManualFrameDriver driver;
};

TEST_F(NetworkMonitorOnTheClock, WhileTheServerIsAwayItLooksAgainOnTheClockAndTellsOnlyItsReturn) {
    LocalHttpServer server(204);
    server.stop();
    // Read once and not set again, so the restarted server has to listen at this same address for
    // the later retry to find it.
    Options::probeURL = server.url();
    SignalSpy<bool> spy(NetworkMonitor::networkStatusSgnl());
    NetworkMonitor::probe();
    ASSERT_TRUE(waitForReport(spy));
    EXPECT_FALSE(std::get<0>(spy.last()));
    EventPump::drain();
    EXPECT_FALSE(NetworkMonitor::probing()) << "no retry before the clock moves";

    driver.advance(NetworkMonitor::RETRY_PROBE_SECONDS);
    EXPECT_TRUE(NetworkMonitor::probing()) << "the first retry";
    ASSERT_TRUE(EventPump::until([] { return !NetworkMonitor::probing(); }));
    EXPECT_EQ(spy.count(), 1u) << "a retry that finds the server still away tells nothing";

    ASSERT_TRUE(server.start());
    // The server is up by now, so a retry that came early would leave a request. None at 0.1 s
    // short of the interval and a report after the last 0.1 s show that the wait is counted anew
    // from the failed retry.
    driver.advance(NetworkMonitor::RETRY_PROBE_SECONDS - 0.1);
    EventPump::drain();
    EXPECT_TRUE(server.requests().isEmpty());
    driver.advance(0.1);
    ASSERT_TRUE(EventPump::until([&] { return spy.count() == 2; }));
    EXPECT_TRUE(std::get<0>(spy.last()));
    EXPECT_TRUE(NetworkMonitor::isNetwork());

    // Three whole intervals, so a retry still scheduled would have come due and added a second
    // request.
    driver.advance(3 * NetworkMonitor::RETRY_PROBE_SECONDS);
    EventPump::drain();
    EXPECT_FALSE(NetworkMonitor::probing()) << "a server found stops the retries";
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(NetworkMonitorOnTheClock, AProbeAskedForReplacesAPendingRetry) {
    LocalHttpServer server(204);
    Options::probeURL = QString("127.0.0.1:%1").arg(LocalHttpServer::closedPort());
    SignalSpy<bool> spy(NetworkMonitor::networkStatusSgnl());
    NetworkMonitor::probe();
    ASSERT_TRUE(waitForReport(spy));
    // Half the interval leaves the retry pending. The full interval advanced after the new probe
    // brings the clock to 1.5 intervals, past the moment the old retry was due.
    driver.advance(NetworkMonitor::RETRY_PROBE_SECONDS / 2);
    Options::probeURL = server.url();
    NetworkMonitor::probe();
    ASSERT_TRUE(EventPump::until([&] { return spy.count() == 2; }));
    driver.advance(NetworkMonitor::RETRY_PROBE_SECONDS);
    EventPump::drain();
    EXPECT_FALSE(NetworkMonitor::probing()) << "the retry went with the probe it followed";
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(std::get<0>(spy.last()));
}
