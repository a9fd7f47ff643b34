#include "engine/media/HlsVariantChecks.h"
#include "ClassWideSettingsGuard.h"
#include "EventPump.h"
#include "LocalHttpServer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
const QByteArray MASTER = "#EXTM3U\n"
                          "#EXT-X-STREAM-INF:BANDWIDTH=400400,RESOLUTION=320x180\nUP_300.m3u8\n"
                          "#EXT-X-STREAM-INF:BANDWIDTH=1170400,RESOLUTION=640x360\nUP_1000.m3u8\n";
const QByteArray VARIANT = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nUP_300_000.ts\n#EXT-X-ENDLIST\n";

// The server has the master playlist and the variant of 300 kbit/s; that of 1000 is missing (404).
class HlsVariantChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.serve("/UP.m3u8", MASTER);
        server.serve("/UP_300.m3u8", VARIANT);
    }

    // Opens the film once more: what it is told missing comes into `told`.
    void open() {
        told.emplace_back();
        const size_t open = told.size() - 1;
        listeners.push_back(
            HlsVariantChecks::ask(film, [this, open](const HlsVariantChecks::Missing& missing) {
                for (const auto& [index, playlist] : missing)
                    told[open].push_back(QString("%1 %2").arg(index).arg(playlist.path()));
            }));
    }
    bool allTold() const {
        return std::all_of(told.begin(), told.end(), [](const QStringList& one) { return !one.isEmpty(); });
    }
    int asked(const QString& path) const {
        return server.requests().count("GET " + path.toUtf8() + " HTTP/1.1");
    }

    ClassWideSettingsGuard settings;
    LocalHttpServer server{404};
    MediaSource film = MediaSource::hls(server.url("/UP.m3u8"), {{"UP_300", 300}, {"UP_1000", 1000}});
    std::vector<std::shared_ptr<HlsVariantChecks::Listener>> listeners;
    std::vector<QStringList> told;
};
} // namespace

TEST_F(HlsVariantChecksTest, EveryOpenOfAFilmIsToldTheAnswerOfOneCheck) {
    open();
    open(); // while the first open's check is under way
    ASSERT_TRUE(EventPump::until([&] { return allTold(); }));
    open(); // once it is over
    ASSERT_TRUE(EventPump::until([&] { return allTold(); }));
    for (const QStringList& one : told)
        EXPECT_EQ(one, QStringList{"1 /UP_1000.m3u8"});
    EXPECT_EQ(asked("/UP.m3u8"), 1);
    EXPECT_EQ(asked("/UP_300.m3u8"), 1);
    EXPECT_EQ(asked("/UP_1000.m3u8"), 1);

    // An open that lets go of the film before the answer comes is not told it.
    bool droppedTold = false;
    HlsVariantChecks::ask(film, [&](const HlsVariantChecks::Missing&) { droppedTold = true; }).reset();
    open();
    ASSERT_TRUE(EventPump::until([&] { return allTold(); }));
    EXPECT_FALSE(droppedTold);
}

// A variant the server could not give for a while (503): the next open asks again, and
// the answer it then has complete is kept.
TEST_F(HlsVariantChecksTest, AnAnswerNotHadWholeIsAskedForAgainByTheNextOpen) {
    server.serve("/UP_300.m3u8", {}, 503);
    open();
    ASSERT_TRUE(EventPump::until([&] { return allTold(); }));
    server.serve("/UP_300.m3u8", VARIANT);
    open();
    ASSERT_TRUE(EventPump::until([&] { return allTold(); }));
    open();
    ASSERT_TRUE(EventPump::until([&] { return allTold(); }));
    EXPECT_EQ(asked("/UP.m3u8"), 2);
    EXPECT_EQ(asked("/UP_300.m3u8"), 2);
    EXPECT_EQ(told.back(), QStringList{"1 /UP_1000.m3u8"});
}
