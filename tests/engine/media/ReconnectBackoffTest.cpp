#include "engine/media/ReconnectBackoff.h"
#include "engine/time/ManualFrameDriver.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Attempts that all fail: each schedules the next, and the clock times are kept.
struct FailingAttempts {
    explicit FailingAttempts(ManualFrameDriver& driver) : driver(driver) {}
    void start() {
        backoff.schedule([this] { attempt(); });
    }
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
    const std::vector<double> expected = {1, 3, 7, 15, 23, 31, 39};
    ASSERT_EQ(attempts.times.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(attempts.times[i], expected[i], 1e-6) << "attempt " << i + 1;
}

TEST(ReconnectBackoffTest, AResetCancelsTheAttemptWaitingAndStartsAgainFromTheFirstWait) {
    ManualFrameDriver driver;
    FailingAttempts attempts(driver);
    attempts.start();
    driver.advance(3.5);
    ASSERT_EQ(attempts.times.size(), 2u);
    attempts.backoff.reset();
    driver.advance(20);
    EXPECT_EQ(attempts.times.size(), 2u);

    EXPECT_EQ(attempts.backoff.schedule([] {}), ReconnectBackoff::FIRST_DELAY);
}

TEST(ReconnectBackoffTest, AfterFiveMinutesOfWaitsItTriesOnceAMinuteAndSaysSo) {
    ManualFrameDriver driver;
    FailingAttempts attempts(driver);
    attempts.start();
    driver.advance(ReconnectBackoff::SLOW_AFTER - 1);
    EXPECT_FALSE(attempts.backoff.slow());
    const size_t beforeSlowing = attempts.times.size();
    EXPECT_NEAR(attempts.times.back() - attempts.times[beforeSlowing - 2], ReconnectBackoff::MAX_DELAY, 1e-6);
    driver.advance(3 * ReconnectBackoff::SLOW_DELAY);
    EXPECT_TRUE(attempts.backoff.slow());
    ASSERT_GE(attempts.times.size(), beforeSlowing + 3);
    const size_t last = attempts.times.size() - 1;
    EXPECT_NEAR(attempts.times[last] - attempts.times[last - 1], ReconnectBackoff::SLOW_DELAY, 1e-6);

    attempts.backoff.reset();
    EXPECT_FALSE(attempts.backoff.slow());
    EXPECT_EQ(attempts.backoff.schedule([] {}), ReconnectBackoff::FIRST_DELAY)
        << "a server back starts afresh";
}
