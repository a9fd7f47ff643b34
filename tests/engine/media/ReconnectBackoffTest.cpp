/*
 * Checks the growing waits between reconnection attempts, their reset, the slower pace after a
 * long failure and the early attempt when a server comes back. Most tests run on a clock advanced
 * by hand, with attempts that each schedule the next. The last one uses a real local port as well,
 * so it has to run the event loop between steps of that clock.
 */
#include "engine/media/ReconnectBackoff.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "engine/time/ManualFrameDriver.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Attempts that all fail: each schedules the next, and the clock times are kept.
struct FailingAttempts {
    explicit FailingAttempts(ManualFrameDriver& driver) : driver(driver) {}
    void start() {
        backoff.schedule([this] { attempt(); });
    }
    // The time is noted before the next attempt is scheduled, so the differences between the times
    // are the waits themselves.
    void attempt() {
        times.push_back(driver.now());
        backoff.schedule([this] { attempt(); });
    }

    ManualFrameDriver& driver;
    ReconnectBackoff backoff;
    std::vector<double> times;
};
} // namespace

TEST(ReconnectBackoffTest, EachWaitIsTwiceTheLastUpToTheMost) {
    ManualFrameDriver driver;
    FailingAttempts attempts(driver);
    attempts.start();
    driver.advance(40);
    // The waits are 1, 2, 4 and then 8 s each, and the times are their running sums. The next
    // attempt would come at 47, after the 40 s of the run.
    const std::vector<double> expected = {1, 3, 7, 15, 23, 31, 39};
    ASSERT_EQ(attempts.times.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(attempts.times[i], expected[i], 1e-6) << "attempt " << i + 1;
}

TEST(ReconnectBackoffTest, AResetCancelsTheAttemptWaitingAndStartsAgainFromTheFirstWait) {
    ManualFrameDriver driver;
    FailingAttempts attempts(driver);
    attempts.start();
    // Attempts have run at 1 and 3 s and the third waits for 7 s. The 20 s that follow the reset
    // go well past that, so an attempt still waiting would show.
    driver.advance(3.5);
    ASSERT_EQ(attempts.times.size(), 2u);
    attempts.backoff.reset();
    driver.advance(20);
    EXPECT_EQ(attempts.times.size(), 2u);

    // schedule returns the wait it chose, which shows that the doubling starts over.
    EXPECT_EQ(attempts.backoff.schedule([] {}), ReconnectBackoff::FIRST_DELAY);
}

TEST(ReconnectBackoffTest, AfterFiveMinutesOfWaitsItTriesOnceAMinuteAndSaysSo) {
    ManualFrameDriver driver;
    LogCapture log;
    FailingAttempts attempts(driver);
    attempts.start();
    driver.advance(ReconnectBackoff::SLOW_AFTER - 1);
    EXPECT_FALSE(attempts.backoff.slow());
    EXPECT_TRUE(log.lines().filter("trying once a minute").isEmpty());
    // The count is kept to tell the attempts made at the quick pace from those that follow.
    const size_t beforeSlowing = attempts.times.size();
    EXPECT_NEAR(attempts.times.back() - attempts.times[beforeSlowing - 2], ReconnectBackoff::MAX_DELAY, 1e-6);
    driver.advance(3 * ReconnectBackoff::SLOW_DELAY);
    EXPECT_TRUE(attempts.backoff.slow());
    EXPECT_EQ(log.lines().filter("has not answered for 5 minutes: trying once a minute").size(), 1);
    // The wait under way when the pace changes may be a short one, so only a least number of
    // attempts is sure, and the spacing is measured between the last two.
    ASSERT_GE(attempts.times.size(), beforeSlowing + 3);
    const size_t last = attempts.times.size() - 1;
    EXPECT_NEAR(attempts.times[last] - attempts.times[last - 1], ReconnectBackoff::SLOW_DELAY, 1e-6);

    attempts.backoff.reset();
    EXPECT_FALSE(attempts.backoff.slow());
    EXPECT_EQ(attempts.backoff.schedule([] {}), ReconnectBackoff::FIRST_DELAY)
        << "a server back starts afresh";
}

namespace {
// Runs the clock in small steps with the event loop between them, so that the watch's
// probes of a real socket come in.
void runWithEvents(ManualFrameDriver& driver, double seconds) {
    // One large advance would run out the waits before any answer from the socket could be
    // handled.
    for (double run = 0; run < seconds; run += 0.05) {
        driver.advance(0.05);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}
} // namespace

TEST(ReconnectBackoffTest, AServerThatAnswersAgainIsTriedAtOnceOneThatAnswersAllAlongOnlyAtTheWaits) {
    ManualFrameDriver driver;
    // A port where nothing listens yet, so the server is down until the QTcpServer below takes the
    // same port.
    const quint16 port = LocalHttpServer::closedPort();
    const QString server = QString("127.0.0.1:%1").arg(port);
    ReconnectBackoff backoff;
    int attempts = 0;
    // The third wait in a row: four seconds.
    for (int wait = 0; wait < 3; ++wait)
        backoff.schedule([&] { ++attempts; }, server);
    // Each schedule replaces the attempt that was waiting: had the first one stayed, with its wait
    // of 1 s, it would have run by now.
    runWithEvents(driver, 1.2);
    EXPECT_EQ(attempts, 0) << "the server is down";
    QTcpServer back;
    ASSERT_TRUE(back.listen(QHostAddress::LocalHost, port));
    // The clock is now at about 2.4 s, short of the four-second wait, so only the server's return
    // can have caused the attempt.
    runWithEvents(driver, 1.2);
    EXPECT_EQ(attempts, 1) << "tried within a second of the server's return, not after the wait";

    // The same third wait, but the server is up from the start: nothing is asked by 3 s, and the
    // attempt comes once 4 s are over.
    ReconnectBackoff answering;
    int asked = 0;
    for (int wait = 0; wait < 3; ++wait)
        answering.schedule([&] { ++asked; }, server);
    runWithEvents(driver, 3);
    EXPECT_EQ(asked, 0) << "a server that answers all along is asked at the wait's end";
    runWithEvents(driver, 1.2);
    EXPECT_EQ(asked, 1);
}
