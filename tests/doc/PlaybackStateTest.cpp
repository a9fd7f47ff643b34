/*
 * Drives PlaybackState through the frames of a ManualFrameDriver and checks when its loop is
 * wanted and due, and when playback resumes after resizes. The driver is made before each state,
 * which counts its waits by the driver's clock without being handed it.
 */
#include "doc/PlaybackState.h"
#include "engine/time/ManualFrameDriver.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

// Wanted, a loop that plays goes on; due, one that does not play starts.
TEST(PlaybackStateTest, TheLoopIsWantedWhilePausedOrWaitingAndDueOnceAWaitHasLasted) {
    struct Case {
        bool playing, buffering;
        double waited;
        bool wanted, due;
    };
    // Between 0.2 and 0.3 s of buffering the loop becomes due; while paused it is due at once,
    // even after 0 s.
    const std::vector<Case> cases = {
        {true, false, 1, false, false}, {false, false, 0, true, true}, {true, true, 0.2, true, false},
        {true, true, 0.3, true, true},  {false, true, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << ", buffering " << c.buffering << " for "
                                        << c.waited << " s");
        ManualFrameDriver driver;
        int longWaits = 0;
        PlaybackState state([&longWaits] { ++longWaits; });
        state.setPlaying(c.playing);
        state.setBuffering(c.buffering);
        driver.advance(c.waited);
        EXPECT_EQ(state.loopWanted(), c.wanted);
        EXPECT_EQ(state.loopDue(), c.due);
        EXPECT_EQ(longWaits, c.buffering && c.waited >= PlaybackState::LOOP_AFTER_WAITING ? 1 : 0);
    }
}

TEST(PlaybackStateTest, AWaitThatEndsEarlyIsForgottenAndTheNextOneCountsFromItsStart) {
    ManualFrameDriver driver;
    int longWaits = 0;
    PlaybackState state([&longWaits] { ++longWaits; });
    // A new state counts as playing: setPlaying is not called here, and a paused one would be due
    // at once.
    state.setBuffering(true);
    driver.advance(0.2);
    state.setBuffering(false);
    state.setBuffering(true);
    // Added up, the two waits would be 0.4 s and past the limit, so this fails if the first one
    // still counts.
    driver.advance(0.2);
    EXPECT_FALSE(state.loopDue()) << "0.2 s of the second wait";
    EXPECT_EQ(longWaits, 0);
    driver.advance(0.1);
    EXPECT_TRUE(state.loopDue());
    EXPECT_EQ(longWaits, 1);
    state.setBuffering(false);
    EXPECT_FALSE(state.loopDue());
}

TEST(PlaybackStateTest, PlaybackResumesHalfASecondAfterTheLastResizeUnlessCancelled) {
    struct Case {
        const char* name;
        std::vector<double> resizesAt;
        double cancelAt;  // negative: not cancelled
        double resumedAt; // negative: never
    };
    const std::vector<Case> cases = {
        {"one resize", {0}, -1, 0.5},
        {"a second resize puts it off", {0, 0.3}, -1, 0.8},
        {"cancelled before it is due", {0}, 0.4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualFrameDriver driver;
        PlaybackState state;
        double resumed = -1;
        const double step = 0.05;
        size_t nextResize = 0;
        for (double now = 0; now < 2; now += step) {
            // The 1e-9 takes up the rounding of the summed steps, so that a resize at 0.3 s is not
            // put off to the next step; playback then resumes at 0.3 + 0.5 = 0.8 s.
            while (nextResize < c.resizesAt.size() && c.resizesAt[nextResize] <= now + 1e-9) {
                state.resumeAfterResize([&] { resumed = driver.now(); });
                ++nextResize;
            }
            if (c.cancelAt >= 0 && std::abs(now - c.cancelAt) < step / 2)
                state.cancelResume();
            driver.advance(step);
        }
        if (c.resumedAt < 0) {
            EXPECT_LT(resumed, 0);
        } else {
            // The callback runs on a frame, so it may come up to one frame of 1/60 s late.
            EXPECT_NEAR(resumed, c.resumedAt, 1.0 / 60 + 1e-9);
        }
        EXPECT_FALSE(state.resumePending());
    }
}
