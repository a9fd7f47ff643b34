/*
 * Holds back the log lines of one thread in a list and checks that another thread can write them
 * out later, in order.
 */
#include "LogCapture.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <thread>

namespace {
TEST(LogHoldingTest, LinesHeldOnAThreadComeOutWhereTheyAreWrittenInTheirOrder) {
    LogCapture log;
    Log::Lines held;
    std::thread([&held] {
        const Log::Holding holding(held);
        Log::debug("first");
        Log::problem("second");
        {
            Log::Lines inner;
            // A nested holding takes the lines for itself until its scope ends; then the outer one
            // goes on, so "third" lands in held.
            const Log::Holding nested(inner);
            Log::debug("nested");
            ASSERT_EQ(inner.size(), 1u);
        }
        Log::debug("third");
    }).join();
    EXPECT_TRUE(log.lines().isEmpty()) << "nothing written while held";
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[1], std::make_pair(QtInfoMsg, QString("second")));
    Log::debug("before");
    Log::write(held);
    EXPECT_EQ(log.lines(), QStringList({"before", "first", "second", "third"}));
}
} // namespace
