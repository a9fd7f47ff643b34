#include "engine/time/Timer.h"
#include "engine/time/ManualFrameDriver.h"

#include "support/SignalSpy.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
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
