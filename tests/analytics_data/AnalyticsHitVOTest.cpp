/*
 * Checks how one hit becomes text: the query and full address for the collector, and the UTC time
 * string that timeOf reads back. The tests build hits around one fixed moment, so the expected
 * strings can be written out in full.
 */
#include "analytics_data/AnalyticsHitVO.h"

#include <gtest/gtest.h>

namespace {
const QDateTime OPENED(QDate(2024, 5, 1), QTime(12, 3, 9), Qt::UTC);

TEST(AnalyticsHitVOTest, TheQueryCarriesEveryParameterPercentEncodedInUtf8) {
    const AnalyticsHitVO hit{"https://stats.example.org/matomo.php", 7, QString::fromUtf8("2 / café & thé"),
                             "https://stats.example.org/about", OPENED};
    EXPECT_EQ(hit.query("0123456789abcdef", 424242),
              "idsite=7&rec=1&action_name=2%20%2F%20caf%C3%A9%20%26%20th%C3%A9"
              "&url=https%3A%2F%2Fstats.example.org%2Fabout&_id=0123456789abcdef&rand=424242&apiv=1"
              "&cdt=2024-05-01%2012%3A03%3A09");
    // Compared through toEncoded, since QUrl's readable form can show escapes decoded. A query
    // encoded twice would show %2520 here instead of %20.
    EXPECT_EQ(
        hit.address("0123456789abcdef", 1).toEncoded(),
        "https://stats.example.org/matomo.php?idsite=7&rec=1&action_name=2%20%2F%20caf%C3%A9%20%26%20th%C3%A9"
        "&url=https%3A%2F%2Fstats.example.org%2Fabout&_id=0123456789abcdef&rand=1&apiv=1"
        "&cdt=2024-05-01%2012%3A03%3A09");
}

TEST(AnalyticsHitVOTest, TheTimeIsSaidInUtcWhateverZoneItWasTakenIn) {
    // Two hours east of UTC the same moment reads 14:03:09, yet cdt must still say 12:03:09.
    const AnalyticsHitVO hit{{}, 1, {}, {}, OPENED.toOffsetFromUtc(2 * 3600)};
    EXPECT_EQ(hit.cdt(), "2024-05-01 12:03:09");
    EXPECT_EQ(AnalyticsHitVO::timeOf(hit.cdt()), OPENED);
    EXPECT_EQ(hit.describe(), "\"\" of 2024-05-01 12:03:09");
}

TEST(AnalyticsHitVOTest, OnlyTheCdtFormReadsAsATime) {
    // The text with a leading space has 19 characters, as many as a valid time, so a check of the
    // length alone would let it through.
    for (const QString text :
         {"", "2024-05-01", "2024-05-01T12:03:09", "2024-05-01 12:03", "2024-13-01 12:03:09",
          "2024-05-01 25:03:09", " 2024-05-01 12:03:0", "2024-05-01 12:03:09Z"})
        EXPECT_FALSE(AnalyticsHitVO::timeOf(text).isValid()) << text.toStdString();
}
} // namespace
