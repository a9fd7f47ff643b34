/*
 * Tests one-shot tasks run by a scheduler on a manual clock. The clock moves in frames, and a task
 * runs in the first frame that reaches its due time. Each task adds its name and the clock time in
 * whole milliseconds to one list, which shows order and timing together.
 */
#include "engine/time/ManualFrameDriver.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
class SchedulerTest : public ::testing::Test {
protected:
    std::function<void()> note(std::string what) {
        return [this, what] {
            // The clock is read when the task runs, not when note() is called.
            events.push_back(what + "@" + std::to_string(std::lround(driver.now() * 1000)));
        };
    }
    ManualFrameDriver driver;
    std::vector<std::string> events;
};
} // namespace

TEST_F(SchedulerTest, DelaysRunOnceAtTheirTimeInDueOrder) {
    Scheduler& scheduler = driver.scheduler();
    scheduler.delay(0.5, note("b"));
    scheduler.delay(0.25, note("a"));
    // Due at the same time as b, so the order of adding decides.
    scheduler.delay(0.5, note("c"));
    // A negative delay is due at once but still waits for the next frame: 1/60 s is 16.7 ms, noted
    // as 17.
    scheduler.delay(-3, note("negative"));
    driver.advance(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"negative@17"}));
    driver.advance(2);
    EXPECT_EQ(events, (std::vector<std::string>{"negative@17", "a@250", "b@500", "c@500"}));
}

// A task scheduled at a time a long frame has passed already runs in that frame, in its
// place among the tasks due.
TEST_F(SchedulerTest, AtRunsAtAClockTimeAndPassedTimesInDueOrder) {
    Scheduler& scheduler = driver.scheduler();
    scheduler.at(0.3, note("c"));
    // This runs in the single 1 s frame, when 0.2 and 0.4 have already passed. Both new tasks join
    // that frame, and b goes ahead of c because 0.2 is due before 0.3.
    scheduler.at(0.1, [&] {
        note("a")();
        scheduler.at(0.2, note("b"));
        scheduler.at(0.4, note("d"));
    });
    scheduler.at(1.5, note("later"));
    driver.advance(1.0, 1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"a@1000", "b@1000", "c@1000", "d@1000"}));
    scheduler.at(0.5, note("passed"));
    driver.advance(0.4);
    EXPECT_EQ(events, (std::vector<std::string>{"a@1000", "b@1000", "c@1000", "d@1000", "passed@1017"}));
    driver.advance(0.1);
    EXPECT_EQ(events.back(), "later@1500");
}

TEST_F(SchedulerTest, CancelledDelayNeverRuns) {
    const auto id = driver.scheduler().delay(0.25, note("cancelled"));
    EXPECT_TRUE(driver.scheduler().isPending(id));
    driver.scheduler().cancel(id);
    EXPECT_FALSE(driver.scheduler().isPending(id));
    driver.advance(1);
    EXPECT_TRUE(events.empty());
}

TEST_F(SchedulerTest, LongRunsLandExactlyOnDueTimes) {
    // An hour is 216000 frames of 1/60 s, so rounding errors must not pile up or the task would
    // miss its millisecond.
    driver.scheduler().delay(3600.0 + 0.25, note("an hour later"));
    driver.advance(3600);
    EXPECT_TRUE(events.empty());
    driver.advance(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"an hour later@3600250"}));
    EXPECT_DOUBLE_EQ(driver.now(), 3600.25);
}
