/*
 * An installed time source is answered in UTC, so 14:00 at two hours ahead reads 12:00, until an
 * empty source removes it.
 */
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

TEST(WallClockTest, AnInstalledSourceIsAnsweredInUtcAndAnEmptyOneGivesTheSystemsTimeBack) {
    const QDateTime noonInParis(QDate(2024, 7, 1), QTime(14, 0, 0), Qt::OffsetFromUTC, 2 * 3600);
    WallClock::setSource([&] { return noonInParis; });
    const QDateTime installed = WallClock::nowUtc();
    EXPECT_EQ(installed.timeSpec(), Qt::UTC);
    EXPECT_EQ(installed, QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0), Qt::UTC));
    // The source refers to a local variable, so it must be gone before the test returns.
    WallClock::setSource({});
    const QDateTime system = WallClock::nowUtc();
    EXPECT_EQ(system.timeSpec(), Qt::UTC);
    EXPECT_NE(system, installed);
}
