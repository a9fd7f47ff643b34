#include "engine/time/Timer.h"
#include "engine/time/ManualFrameDriver.h"

#include "support/SignalSpy.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
class TimerTest : public ::testing::Test {
protected:
    ManualFrameDriver driver;
};
} // namespace

TEST_F(TimerTest, RepeatCountsGiveTheirTicksThenOneCompletion) {
    struct Case {
        int repeatCount;
        int ticksIn2s;
        std::size_t completions;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{3, 3, 1}, Case{0, 4, 0}}) {
        Timer timer(0.5, c.repeatCount);
        SignalSpy<> ticks(timer.tickSgnl);
        SignalSpy<> done(timer.completeSgnl);
        timer.start();
        driver.advance(2.0);
        EXPECT_EQ(ticks.count(), std::size_t(c.ticksIn2s)) << c.repeatCount;
        EXPECT_EQ(done.count(), c.completions) << c.repeatCount;
        EXPECT_EQ(timer.running(), c.repeatCount == 0) << c.repeatCount;
        EXPECT_EQ(timer.currentCount(), c.ticksIn2s);
    }
}

TEST_F(TimerTest, TicksComeExactlyOnTheInterval) {
    Timer timer(0.25, 3);
    std::vector<long> times;
    timer.tickSgnl.add([&] { times.push_back(std::lround(driver.now() * 1000)); });
    timer.start();
    driver.advance(0.2);
    EXPECT_TRUE(times.empty());
    driver.advance(0.05);
    EXPECT_EQ(times, (std::vector<long>{250}));
    driver.advance(1.0);
    EXPECT_EQ(times, (std::vector<long>{250, 500, 750}));
}

// Tick n is due at start + n x interval, whatever the frame rate, and is dispatched by
// the first frame that reaches its due time: a frame longer than the interval dispatches
// every tick it covers, so the count stays exact.
TEST_F(TimerTest, TicksFallOnWholeIntervalsFromTheStartAtAnyFrameRate) {
    struct Case {
        double interval;
        double frameStep;
        double startAt; // the clock time start() is called at
        double duration;
        int ticks;
    };
    const Case cases[] = {
        {0.31, 1.0 / 60, 0, 31, 100}, {0.1, 0.25, 0, 31, 310},        {0.25, 1.0 / 60, 0, 10, 40},
        {0.05, 1.0 / 30, 0, 10, 200}, {0.7, 0.3, 0, 21, 30},          {0.31, 1.0 / 60, 2.5, 31, 100},
        {0.1, 0.25, 0.3, 5, 50},      {1.0 / 60, 1.0 / 60, 0, 1, 60},
    };
    for (const Case& c : cases) {
        ManualFrameDriver caseDriver;
        caseDriver.advance(c.startAt, c.frameStep);
        Timer timer(c.interval, 0);
        std::vector<double> times;
        timer.tickSgnl.add([&] { times.push_back(caseDriver.now()); });
        timer.start();
        caseDriver.advance(c.duration, c.frameStep);

        // Frames fall on startAt + k x frameStep, the last one cut at the end of the run.
        std::vector<double> expected;
        for (int n = 1; n * c.interval <= c.duration + 1e-9; ++n) {
            const double frames = std::ceil(n * c.interval / c.frameStep - 1e-6);
            expected.push_back(c.startAt + std::min(frames * c.frameStep, c.duration));
        }
        const std::string name = "interval " + std::to_string(c.interval) + ", frames of " +
                                 std::to_string(c.frameStep) + ", from " + std::to_string(c.startAt);
        EXPECT_EQ(expected.size(), std::size_t(c.ticks)) << name;
        EXPECT_EQ(times.size(), std::size_t(c.ticks)) << name;
        // The first tick off its frame is enough to tell: the later ones follow it.
        const auto [tick, want] = std::mismatch(times.begin(), times.end(), expected.begin(), expected.end(),
                                                [](double a, double b) { return std::abs(a - b) <= 1e-9; });
        if (tick != times.end() && want != expected.end())
            ADD_FAILURE() << name << ": tick " << (tick - times.begin()) + 1 << " at " << *tick
                          << " s, expected at " << *want << " s";
    }
}

// The pending tick keeps its time; the ones after it are spaced by the new interval,
// from the frame that runs it when it was a once-per-frame tick.
TEST_F(TimerTest, ANewIntervalSpacesTheTicksAfterThePendingOne) {
    Timer timer(0.5, 0);
    std::vector<long> times;
    timer.tickSgnl.add([&] { times.push_back(std::lround(driver.now() * 1000)); });
    timer.start();
    driver.advance(0.6);
    timer.setInterval(0.25);
    driver.advance(0.9);
    EXPECT_EQ(times, (std::vector<long>{500, 1000, 1250, 1500}));
    timer.setInterval(0);
    driver.advance(0.3);
    EXPECT_EQ(times, (std::vector<long>{500, 1000, 1250, 1500, 1750, 1767, 1783, 1800}));
    timer.setInterval(0.1);
    driver.advance(0.3);
    EXPECT_EQ(times, (std::vector<long>{500, 1000, 1250, 1500, 1750, 1767, 1783, 1800, 1817, 1917, 2017}));
}

TEST_F(TimerTest, StopKeepsTheCountAndResetForgetsIt) {
    Timer timer(1.0, 3);
    SignalSpy<> done(timer.completeSgnl);
    timer.start();
    EXPECT_TRUE(timer.running());
    driver.advance(1.5);
    timer.stop();
    EXPECT_FALSE(timer.running());
    driver.advance(5);
    EXPECT_EQ(timer.currentCount(), 1) << "no ticks while stopped";
    timer.start();
    driver.advance(2.0);
    EXPECT_EQ(timer.currentCount(), 3) << "the count goes on after a restart";
    EXPECT_EQ(done.count(), 1u);
    EXPECT_FALSE(timer.running());

    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    timer.start();
    driver.advance(3.0);
    EXPECT_EQ(timer.currentCount(), 3);
    EXPECT_EQ(done.count(), 2u);
}

TEST_F(TimerTest, StartWhileRunningChangesNothing) {
    Timer timer(1.0, 1);
    SignalSpy<> ticks(timer.tickSgnl);
    timer.start();
    driver.advance(0.5);
    timer.start();
    driver.advance(0.5);
    EXPECT_EQ(ticks.count(), 1u);
}

TEST_F(TimerTest, AListenerMayStopOrResetTheTimer) {
    Timer timer(0.5, 0);
    int ticks = 0;
    timer.tickSgnl.add([&] {
        if (++ticks == 2)
            timer.reset();
    });
    timer.start();
    driver.advance(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer.running());
}

TEST_F(TimerTest, ZeroIntervalRepeatsOncePerFrame) {
    Timer timer(0, 0);
    SignalSpy<> ticks(timer.tickSgnl);
    timer.start();
    driver.advance(10 * FrameDriver::FRAME_INTERVAL);
    EXPECT_EQ(ticks.count(), 10u);
}

TEST_F(TimerTest, DestroyingARunningTimerCancelsItsTick) {
    int ticks = 0;
    {
        Timer timer(0.5, 1);
        timer.tickSgnl.add([&] { ++ticks; });
        timer.start();
    }
    driver.advance(1);
    EXPECT_EQ(ticks, 0);
}

// An owner done with its timer may drop it from the last tick's listener.
TEST_F(TimerTest, ATimerDestroyedByItsLastTickSendsNoCompletion) {
    auto timer = std::make_unique<Timer>(0.5, 1);
    int completions = 0;
    timer->tickSgnl.add([&] { timer.reset(); });
    timer->completeSgnl.add([&] { ++completions; });
    timer->start();
    driver.advance(1);
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(completions, 0);
}
