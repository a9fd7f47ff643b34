/*
 * Feeds playlist texts to HlsMasterPlaylist and checks which variants it lists, with bandwidth and
 * resolved address, and which of them is played under a given bandwidth ceiling. The parsing tests
 * go through one helper that turns the addresses into strings; the choice is tested on a list made
 * by hand.
 */
#include "engine/media/HlsMasterPlaylist.h"

#include <gtest/gtest.h>

namespace {
// The base for relative addresses: its last segment is replaced, so "UPPER_300.m3u8" lands in
// /doc/hls/ and "../other/" in /doc/other/.
const QUrl MASTER("http://films.example.org/doc/hls/UPPER.m3u8");

struct Listed {
    long long bandwidth;
    QString playlist;
};

std::vector<Listed> listed(const QByteArray& text) {
    std::vector<Listed> found;
    for (const auto& variant : HlsMasterPlaylist::variantsOf(text, MASTER))
        found.push_back({variant.bandwidth, variant.playlist.toString()});
    return found;
}
} // namespace

TEST(HlsMasterPlaylistTest, ListsEachVariantWithItsBandwidthAndItsResolvedAddress) {
    // Line ends are mixed, and blank lines and a comment stand between a tag and its address: the
    // address is the next line that is neither. The last line follows an address and not a tag, so
    // it adds no fourth variant.
    const auto variants =
        listed("#EXTM3U\r\n#EXT-X-VERSION:3\r\n"
               "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=1,BANDWIDTH=400400,RESOLUTION=320x180\r\n"
               "UPPER_300.m3u8\r\n\r\n"
               "#EXT-X-STREAM-INF:RESOLUTION=640x360,BANDWIDTH=1170400\n"
               "# a comment between\n\n"
               "../other/UPPER_1000.m3u8\n"
               "#EXT-X-STREAM-INF:RESOLUTION=960x540\n"
               "https://cdn.example.org/UPPER_2000.m3u8\n"
               "NOT_A_VARIANT.m3u8\n");
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_EQ(variants[0].bandwidth, 400400) << "BANDWIDTH, not AVERAGE-BANDWIDTH";
    EXPECT_EQ(variants[0].playlist, "http://films.example.org/doc/hls/UPPER_300.m3u8");
    EXPECT_EQ(variants[1].bandwidth, 1170400);
    EXPECT_EQ(variants[1].playlist, "http://films.example.org/doc/other/UPPER_1000.m3u8");
    EXPECT_EQ(variants[2].bandwidth, 0) << "none advertised";
    EXPECT_EQ(variants[2].playlist, "https://cdn.example.org/UPPER_2000.m3u8");
}

TEST(HlsMasterPlaylistTest, ATextThatIsNotAMasterPlaylistListsNoVariant) {
    // Each text fails for its own reason: it is empty, it does not begin with #EXTM3U, it lists
    // segments and no variants, or its variant tag has no address after it.
    for (const QByteArray& text :
         {QByteArray(), QByteArray("<!DOCTYPE html>\n<html>#EXT-X-STREAM-INF:BANDWIDTH=1\nA.m3u8\n"),
          QByteArray("#EXTM3U\n#EXTINF:2.0,\nUPPER_300_000.ts\n#EXT-X-ENDLIST\n"),
          QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=400400\n")}) {
        EXPECT_TRUE(listed(text).empty()) << text.constData();
    }
    EXPECT_EQ(listed("\xEF\xBB\xBF#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=5\nA.m3u8\n").size(), 1u)
        << "a byte-order mark first";
}

TEST(HlsMasterPlaylistTest, TheVariantPlayedIsTheRichestWithinTheCeilingOrThePoorest) {
    // The list is not in order of bandwidth, and the answer is an index into it as it stands. A
    // ceiling of 1170399 is one short of the middle variant and gives 400400, at index 1; a
    // ceiling of 10 is below them all and gives the same one, the poorest.
    const std::vector<HlsMasterPlaylist::Variant> variants = {
        {1170400, QUrl("b")}, {400400, QUrl("a")}, {2270400, QUrl("c")}};
    struct Case {
        long long ceiling;
        int played;
    };
    for (const Case& c :
         {Case{400400, 1}, Case{1170399, 1}, Case{1170400, 0}, Case{99999999, 2}, Case{10, 1}})
        EXPECT_EQ(HlsMasterPlaylist::variantPlayedAt(variants, c.ceiling), c.played)
            << "ceiling " << c.ceiling;
    EXPECT_EQ(HlsMasterPlaylist::variantPlayedAt({}, 1000), -1);
}
