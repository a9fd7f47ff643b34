/*
 * Tests a probe that reports whether an address can be reached, by a HEAD request for http
 * addresses and a TCP connection for others. Answers arrive through the event loop while the
 * timeout runs on the stage's manual clock, so a test decides which of the two comes first. Simple
 * cases go through a helper that runs one probe to its report; the others drive the probe
 * themselves to time, stop or destroy it.
 */
#include "engine/net/ReachabilityProbe.h"

#include "support/EventPump.h"
#include "support/LocalHttpServer.h"
#include "support/SignalSpy.h"
#include "support/TestStage.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// The probe takes milliseconds and the clock counts seconds, hence the divisions by 1000.0 below.
constexpr int TIMEOUT_MS = 2000;

class ReachabilityProbeTest : public ::testing::Test {
protected:
    // Runs the event loop until the probe reports; the clock does not move meanwhile.
    std::vector<bool> check(const QString& address) {
        ReachabilityProbe probe(address, TIMEOUT_MS);
        SignalSpy<bool> result(probe.resultSgnl);
        probe.start();
        EXPECT_EQ(result.count(), 0u) << "never inside start()";
        EventPump::until([&] { return result.count() > 0; });
        // Draining after the first report gives a second one the chance to show up in the returned
        // list, where the comparison would catch it.
        EventPump::drain();
        std::vector<bool> seen;
        for (const auto& [reachable] : result.calls())
            seen.push_back(reachable);
        return seen;
    }

    TestStage env;
};
} // namespace

TEST_F(ReachabilityProbeTest, AnyHttpAnswerMeansReachable) {
    // Even a 404 or 500 proves that a server answered. One request per probe is expected, for the
    // 301 too.
    for (int status : {200, 204, 301, 404, 500}) {
        LocalHttpServer server(status);
        EXPECT_EQ(check(server.url("/probe")), std::vector<bool>{true}) << status;
        ASSERT_EQ(server.requests().size(), 1) << status;
        EXPECT_EQ(server.requests()[0], "HEAD /probe HTTP/1.1");
    }
}

TEST_F(ReachabilityProbeTest, ClosedPortIsUnreachableBeforeTheTimeout) {
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(LocalHttpServer::closedPort());
    const double startedAt = env.driver.now();
    EXPECT_EQ(check(address), std::vector<bool>{false});
    EXPECT_EQ(env.driver.now(), startedAt) << "the refusal came without the clock moving";
}

TEST_F(ReachabilityProbeTest, ServerThatNeverAnswersTimesOutOnTheClock) {
    // With true as second argument the server takes the request but never answers it.
    LocalHttpServer hanging(200, true);
    ReachabilityProbe probe(hanging.url(), TIMEOUT_MS);
    SignalSpy<bool> result(probe.resultSgnl);
    probe.start();
    EventPump::until([&] { return !hanging.requests().isEmpty(); });
    // The request has arrived, so only the answer is outstanding. 1.9 s stays just short of the 2
    // s timeout, and the next 0.1 s reaches it.
    env.advance(TIMEOUT_MS / 1000.0 - 0.1);
    EventPump::drain();
    EXPECT_EQ(result.count(), 0u);
    env.advance(0.1);
    ASSERT_EQ(result.count(), 1u);
    EXPECT_FALSE(std::get<0>(result.last()));
    EXPECT_FALSE(probe.running());
    env.advance(5);
    EventPump::drain();
    EXPECT_EQ(result.count(), 1u) << "one report per check";
}

TEST_F(ReachabilityProbeTest, OtherAddressesAreCheckedByTcpConnection) {
    LocalHttpServer server;
    const quint16 closed = LocalHttpServer::closedPort();
    struct Case {
        QString address;
        bool reachable;
    };
    // The open port belongs to an HTTP server, yet the rtmp address counts as reachable: a
    // connection is enough and no RTMP is spoken.
    for (const Case& c : {Case{QStringLiteral("127.0.0.1:%1").arg(server.port()), true},
                          Case{QStringLiteral("rtmp://127.0.0.1:%1/vod").arg(server.port()), true},
                          Case{QStringLiteral("127.0.0.1:%1").arg(closed), false},
                          Case{QStringLiteral("rtmp://127.0.0.1:%1/vod").arg(closed), false}})
        EXPECT_EQ(check(c.address), std::vector<bool>{c.reachable}) << c.address.toStdString();
}

TEST_F(ReachabilityProbeTest, EmptyAddressIsReachableAndNoHostIsNot) {
    // Neither address names a host to connect to, but each still gets exactly one report.
    EXPECT_EQ(check(""), std::vector<bool>{true});
    EXPECT_EQ(check("rtmp:///vod"), std::vector<bool>{false});
}

TEST_F(ReachabilityProbeTest, StoppedProbeNeverReports) {
    LocalHttpServer server;
    ReachabilityProbe probe(server.url(), TIMEOUT_MS);
    SignalSpy<bool> result(probe.resultSgnl);
    probe.start();
    probe.stop();
    EventPump::drain();
    // Going past the timeout shows that stop() ended the timeout as well as the connection.
    env.advance(TIMEOUT_MS / 1000.0 + 1);
    EventPump::drain();
    EXPECT_EQ(result.count(), 0u);
    EXPECT_FALSE(probe.running());
}

TEST_F(ReachabilityProbeTest, AListenerMayDropTheProbe) {
    LocalHttpServer server;
    auto probe = std::make_unique<ReachabilityProbe>(server.url(), TIMEOUT_MS);
    int reports = 0;
    probe->resultSgnl.add([&](bool) {
        ++reports;
        // This destroys the probe while it is sending its own signal, so the probe must not touch
        // its members after reporting. The clock then passes the timeout to show that nothing left
        // behind fires.
        probe.reset();
    });
    probe->start();
    EventPump::until([&] { return reports > 0; });
    env.advance(TIMEOUT_MS / 1000.0 + 1);
    EventPump::drain();
    EXPECT_EQ(reports, 1);
}
