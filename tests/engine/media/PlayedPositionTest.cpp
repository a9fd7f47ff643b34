/*
 * Feeds PlayedPosition the times a player reports after a seek and checks which of them count as
 * playing, what position results and when the end is reached. The order is moveTo, then restarted,
 * then the reports; those that come before the restart are refused.
 */
#include "engine/media/PlayedPosition.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// One time reported, whether it should count, and the position expected afterwards; a refused
// report leaves the position as it was.
struct Report {
    double seconds;
    bool counts;
    double position;
};
} // namespace

// What libmpv was seen to report over RTMP after a seek to 25 s of a 74.3 s film, and
// what a main thread held up for three seconds receives.
TEST(PlayedPositionTest, APositionCountsOnlyAsAStepOfPlayingAfterTheRestart) {
    struct Case {
        const char* name;
        bool restartFirst;
        std::vector<Report> reports;
    };
    // A refused report is still what the next one is measured from: 28.1 is too far from 25.04 and
    // does not count, but 28.14 is a small step from 28.1 and does. The step back to 24 works the
    // same way.
    const std::vector<Case> cases = {
        {"reports before the restart are stale", false, {{0.063, false, 25}, {74.343, false, 25}}},
        {"the film's length right after the restart", true, {{74.343, false, 25}, {74.343, false, 25}}},
        {"playing on from the target", true, {{25.04, true, 25.04}, {25.08, true, 25.08}}},
        {"the target itself, then playing", true, {{25, false, 25}, {25.04, true, 25.04}}},
        {"a held-up thread's one large step, then small ones",
         true,
         {{25.04, true, 25.04}, {28.1, false, 25.04}, {28.14, true, 28.14}}},
        {"a step back is not played", true, {{25.04, true, 25.04}, {24, false, 25.04}, {24.04, true, 24.04}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedPosition position;
        position.moveTo(25);
        EXPECT_TRUE(position.restarting());
        if (c.restartFirst)
            position.restarted();
        for (const Report& report : c.reports) {
            EXPECT_EQ(position.report(report.seconds), report.counts) << "report " << report.seconds;
            EXPECT_DOUBLE_EQ(position.position(), report.position);
        }
    }
}

TEST(PlayedPositionTest, TheEndIsReachedOnlyWherePlayingGotTo) {
    PlayedPosition jumped;
    jumped.moveTo(73);
    jumped.restarted();
    EXPECT_FALSE(jumped.reached(74.343, 1)) << "a seek's target is not played";
    jumped.report(74.343);
    EXPECT_FALSE(jumped.reached(74.343, 1)) << "a jump to the end is not played";

    PlayedPosition played;
    // With a margin of 1 s the end begins at 73.343. The report of 73.3 falls just short of it,
    // and 73.36 passes it by a small step.
    played.moveTo(72.9);
    played.restarted();
    for (const double seconds : {72.95, 73.0, 73.3})
        played.report(seconds);
    EXPECT_FALSE(played.reached(74.343, 1));
    played.report(73.36);
    EXPECT_TRUE(played.reached(74.343, 1));
    EXPECT_FALSE(played.reached(0, 1)) << "no end before the duration is known";
}
