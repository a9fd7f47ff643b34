/*
 * Checks which rendition RenditionSwitcher picks at the start, after a stall, after a steady
 * stretch and when renditions are withdrawn. Answers are indexes into the list as given, while
 * ranking goes by bit rate. The throughput estimate is shared by the whole class and outlives a
 * switcher, so the fixture clears it before and after each test.
 */
#include "engine/media/RenditionSwitcher.h"

#include <gtest/gtest.h>

namespace {
// List order differs from rate order on purpose: ranking is by bit rate.
const std::vector<MediaRendition> RENDITIONS = {
    {"v_1000", 1000}, {"v_300", 300}, {"v_3000", 3000}, {"v_2000", 2000}};

class RenditionSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenditionSwitcher::resetMeasurements();
        switcher.reset(RENDITIONS);
    }
    void TearDown() override { RenditionSwitcher::resetMeasurements(); }
    RenditionSwitcher switcher;
};
} // namespace

TEST_F(RenditionSwitcherTest, StartsOnTheHighestRenditionTheThroughputAllows) {
    struct Case {
        double throughputKbps;
        int expectedIndex;
    };
    // A rendition fits when its rate is at most 80 % of the throughput: 375 allows 300, 1250
    // allows 1000 and 2500 allows 2000, while 2499 gives 1999.2 and stays at 1000. When nothing
    // fits, as with 0 or 300, the lowest is taken.
    for (const Case& c : {Case{0, 1}, Case{300, 1}, Case{375, 1}, Case{1250, 0}, Case{2499, 0}, Case{2500, 3},
                          Case{100000, 2}}) {
        RenditionSwitcher::resetMeasurements();
        RenditionSwitcher::recordThroughput(c.throughputKbps);
        EXPECT_EQ(switcher.start(0), c.expectedIndex) << "throughput " << c.throughputKbps;
    }
}

TEST_F(RenditionSwitcherTest, AStallStepsDownOneRenditionAndLowersTheEstimate) {
    RenditionSwitcher::recordThroughput(100000);
    ASSERT_EQ(switcher.start(0), 2);
    // From 3000 the step goes to 2000, at index 3. The estimate falls from 100000 to 3000, the
    // rate that has just proved too much.
    EXPECT_EQ(switcher.stalled(1), 3);
    EXPECT_EQ(RenditionSwitcher::measuredThroughput(), 3000);
    EXPECT_EQ(switcher.stalled(2), 0);
    EXPECT_EQ(switcher.stalled(3), 1);
    EXPECT_EQ(switcher.stalled(4), RenditionSwitcher::NO_SWITCH) << "the lowest rendition has no step down";
    EXPECT_EQ(switcher.current(), 1);
}

TEST_F(RenditionSwitcherTest, ASteadyBufferStepsUpAfterTheSteadyTimeWhenTheThroughputAllows) {
    RenditionSwitcher::recordThroughput(5000);
    ASSERT_EQ(switcher.start(0), 2);
    ASSERT_EQ(switcher.stalled(0), 3); // 2000 kb/s; the estimate drops to 3000
    EXPECT_EQ(switcher.update(10, true), RenditionSwitcher::NO_SWITCH) << "3000 does not fit in 80 % of 3000";

    RenditionSwitcher::recordThroughput(10000);
    // This call at 15 s reports a buffer that is not steady and starts the count again. At 24.9
    // only 9.9 s have passed since; at 25 the ten seconds are full and the step up to 3000 comes.
    EXPECT_EQ(switcher.update(15, false), RenditionSwitcher::NO_SWITCH);
    EXPECT_EQ(switcher.update(24.9, true), RenditionSwitcher::NO_SWITCH)
        << "waiting for data restarts the count";
    EXPECT_EQ(switcher.update(25, true), 2);
    EXPECT_EQ(switcher.update(40, true), RenditionSwitcher::NO_SWITCH)
        << "the highest rendition has no step up";
}

TEST_F(RenditionSwitcherTest, AProgressiveSourceHasNoRendition) {
    switcher.reset({});
    EXPECT_EQ(switcher.start(0), RenditionSwitcher::NO_SWITCH);
    EXPECT_EQ(switcher.stalled(1), RenditionSwitcher::NO_SWITCH);
    EXPECT_EQ(switcher.update(20, true), RenditionSwitcher::NO_SWITCH);
}

TEST_F(RenditionSwitcherTest, AWithdrawnRenditionGivesWayToTheNextLowerAndIsNeverChosenAgain) {
    struct Case {
        double throughputKbps;
        std::vector<int> withdrawn;
        int playing;
    };
    // Indexes: 0 is 1000 kb/s, 1 300, 2 3000, 3 2000.
    for (const Case& c : {Case{2500, {3}, 0}, Case{2500, {3, 0}, 1}, Case{0, {1}, 0}, Case{0, {1, 0}, 3},
                          Case{2500, {2}, 3}, Case{2500, {0, 1, 2, 3}, 3}}) {
        SCOPED_TRACE(::testing::Message()
                     << "throughput " << c.throughputKbps << ", " << c.withdrawn.size() << " withdrawn");
        // Brings back the renditions withdrawn by the case before; the measurements are cleared
        // apart from that, as reset leaves them alone.
        switcher.reset(RENDITIONS);
        RenditionSwitcher::resetMeasurements();
        RenditionSwitcher::recordThroughput(c.throughputKbps);
        switcher.start(0);
        // A throughput of 2500 starts at 2000: without it 1000 plays, and without both 300. A
        // throughput of 0 starts at 300, which has nothing below it, so the next higher one left
        // is taken. Withdrawing a rendition that is not playing changes nothing, and withdrawing
        // them all leaves the current one.
        EXPECT_EQ(switcher.withdraw(c.withdrawn), c.playing);
        EXPECT_EQ(switcher.current(), c.playing);
    }

    // With 2000 withdrawn, a stall at 3000 steps down to 1000, and a steady buffer up
    // from 1000 to 3000.
    switcher.reset(RENDITIONS);
    RenditionSwitcher::recordThroughput(100000);
    ASSERT_EQ(switcher.start(0), 2);
    switcher.withdraw({3});
    EXPECT_EQ(switcher.stalled(1), 0);
    // The stall has lowered the estimate, so a high throughput is recorded again; otherwise 3000
    // would not fit and no step up would come.
    RenditionSwitcher::recordThroughput(100000);
    EXPECT_EQ(switcher.update(20, true), 2);
    // The throughput recorded above survives this reset, which is why the new source starts on the
    // highest rendition straight away.
    switcher.reset(RENDITIONS);
    EXPECT_EQ(switcher.start(30), 2) << "a new source has every rendition again";
}
