/*
 * Checks the address a MediaSource opens for each rendition and the bandwidth ceiling it gives for
 * picking one variant of an HLS master playlist. The ceiling is tested in two ways: by running a
 * model of the player's choice over the bandwidths a muxer would advertise, and by comparing exact
 * values. The helpers here supply the advertised figures, the choice and the lists of renditions.
 */
#include "engine/media/MediaSource.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// What FFmpeg's HLS muxer advertises for a variant: its picture's and its sound's rates
// and a tenth more, in bits per second.
int advertisedBandwidth(int videoKbps, int soundKbps) {
    // Kilobits to bits is a factor of 1000 and the tenth more makes it 1100, which keeps the sum
    // in whole numbers: 300 and 96 give 435600.
    return (videoKbps + soundKbps) * 1100;
}

// libmpv's choice among advertised bandwidths for hls-bitrate=ceiling: the richest at
// most the ceiling, else the poorest.
int variantChosen(std::vector<int> advertised, int ceiling) {
    // The list is taken by value, so sorting leaves the caller's order alone. Starting from the
    // front gives the poorest when nothing fits; the list must not be empty.
    std::sort(advertised.begin(), advertised.end());
    int chosen = advertised.front();
    for (const int bandwidth : advertised)
        if (bandwidth <= ceiling)
            chosen = bandwidth;
    return chosen;
}

std::vector<MediaRendition> renditionsAt(const std::vector<int>& rates) {
    std::vector<MediaRendition> renditions;
    for (const int rate : rates)
        renditions.push_back({"FILM_" + QString::number(rate), rate});
    return renditions;
}
} // namespace

TEST(MediaSourceTest, EachKindOpensItsAddressForARendition) {
    const auto renditions = renditionsAt({300, 1000});
    // For RTMP the rendition's name is appended to the base address, while HLS opens the one
    // playlist whatever the index, as long as the index is in the list.
    const MediaSource rtmp = MediaSource::dynamicStreaming("rtmp://h/vod/", renditions);
    const MediaSource hls = MediaSource::hls("http://h/hls/FILM.m3u8", renditions);
    const MediaSource file = MediaSource::progressive("media/video/FILM.flv");
    EXPECT_EQ(rtmp.addressOf(1), "rtmp://h/vod/FILM_1000");
    EXPECT_EQ(hls.addressOf(0), "http://h/hls/FILM.m3u8");
    EXPECT_EQ(hls.addressOf(1), "http://h/hls/FILM.m3u8") << "every variant is in the master playlist";
    EXPECT_EQ(file.addressOf(0), "media/video/FILM.flv");
    for (const int outOfRange : {-1, 2}) {
        EXPECT_TRUE(rtmp.addressOf(outOfRange).isEmpty());
        EXPECT_TRUE(hls.addressOf(outOfRange).isEmpty());
    }
    EXPECT_TRUE(MediaSource::hls("http://h/hls/FILM.m3u8", {}).addressOf(0).isEmpty()) << "nothing to play";
    EXPECT_TRUE(hls.onNetwork() && hls.hasRenditions());
    EXPECT_FALSE(file.onNetwork() || file.hasRenditions());
}

// The master playlist holds the publisher's variants; the player's list may be all of
// them, in any order, or only some (a phone's single rate).
TEST(MediaSourceTest, TheCeilingOfARenditionTakesItsOwnVariantFromTheMasterPlaylist) {
    struct Case {
        std::vector<int> listed;
        std::vector<int> inPlaylist;
        int soundKbps;
    };
    const std::vector<int> shipped = {300, 1000, 2000, 3000};
    // The source knows neither the sound's rate nor the variants that its own list leaves out, so
    // one ceiling has to suit them all. With only 300 listed and sound at 256, the ceiling must
    // reach 611600 and stay below 1381600, where the 1000 variant begins. With 300, 400 and 500
    // and sound at 32, the ceiling for 300 must stay below 475200.
    const std::vector<Case> cases = {
        {shipped, shipped, 96},         {shipped, shipped, 256},
        {{1000, 300}, {300, 1000}, 64}, {{1000}, shipped, 96},
        {{300}, shipped, 256},          {{3000}, shipped, 96},
        {{300, 2000}, shipped, 128},    {{300, 400, 500}, {300, 400, 500}, 32},
    };
    for (const Case& c : cases) {
        std::vector<int> advertised;
        for (const int rate : c.inPlaylist)
            advertised.push_back(advertisedBandwidth(rate, c.soundKbps));
        const MediaSource source = MediaSource::hls("http://h/FILM.m3u8", renditionsAt(c.listed));
        for (int index = 0; index < int(c.listed.size()); ++index)
            EXPECT_EQ(variantChosen(advertised, source.variantBandwidthCeilingOf(index)),
                      advertisedBandwidth(c.listed[index], c.soundKbps))
                << "rendition " << c.listed[index] << " of " << c.listed.size() << ", sound " << c.soundKbps;
    }
}

TEST(MediaSourceTest, TheCeilingLiesBelowTheNextRateAndAtTheRatesOwnMostAdvertised) {
    // The rates are out of order, so the next rate above 1000 is the 1100 at index 3, and the
    // ceiling is 1100 x 1000 - 1 = 1099999. For 300 the limit is its own rate with sound of 256:
    // 556 x 1100 = 611600. In the same way 5000 gives 5256 x 1100 = 5781600. The largest rate
    // would overflow an int and is held at its end.
    const MediaSource source =
        MediaSource::hls("http://h/FILM.m3u8", renditionsAt({1000, 300, 5000, 1100, 2147483647}));
    EXPECT_EQ(source.variantBandwidthCeilingOf(1), 611600) << "300: with the richest sound";
    EXPECT_EQ(source.variantBandwidthCeilingOf(0), 1099999) << "1000: below the next rate";
    EXPECT_EQ(source.variantBandwidthCeilingOf(2), 5781600);
    EXPECT_EQ(source.variantBandwidthCeilingOf(4), 2147483647) << "a ceiling beyond the range is its end";
    EXPECT_EQ(source.variantBandwidthCeilingOf(5), 0) << "out of range";
}
