#include "doc/PlaybackState.h"
#include "engine/time/ManualFrameDriver.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

TEST(PlaybackStateTest, TheLoopIsWantedWhilePausedOrWaitingWhicheverEndsLast) {
    struct Case {
        bool playing, buffering, loop;
    };
    const std::vector<Case> cases = {
        {true, false, false}, {false, false, true}, {true, true, true}, {false, true, true}};
    for (const Case& c : cases) {
        PlaybackState state;
        state.setPlaying(c.playing);
        state.setBuffering(c.buffering);
        EXPECT_EQ(state.loopWanted(), c.loop) << "playing " << c.playing << ", buffering " << c.buffering;
    }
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
            EXPECT_NEAR(resumed, c.resumedAt, 1.0 / 60 + 1e-9);
        }
        EXPECT_FALSE(state.resumePending());
    }
}
