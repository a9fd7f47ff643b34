// The players warmed while the poster shows, on the real libmpv and the local test films.
#include "media/WarmPlayers.h"
#include "LogCapture.h"
#include "RealMediaFixture.h"

#include <QRegularExpression>
#include <set>

namespace {
class WarmPlayersTest : public RealMediaFixture {
protected:
    void TearDown() override { WarmPlayers::clear(); }
};
} // namespace

// Each warmed player has opened the film, paused; a player taken has let it go and tells
// nothing of it, then plays what it is given; once the warmed ones are taken, new ones come.
TEST_F(WarmPlayersTest, TheScreenTakesEachWarmedPlayerFreedOfItsFilmThenNewOnes) {
    const MediaSource film = MediaSource::progressive(RealServers::mediaDir() + "04B_RH.mp4");
    WarmPlayers::warmUp(film);
    RealServers::waitFor([] { return false; }, 1);

    std::set<MediaPlayer*> taken;
    std::unique_ptr<MediaPlayer> first = WarmPlayers::take();
    EXPECT_FALSE(first->canPlay()) << "the warming film is let go";
    int told = 0;
    first->timeSgnl.add([&told](double) { ++told; });
    first->canSeekSgnl.add([&told](bool) { ++told; });
    RealServers::waitFor([] { return false; }, 0.5);
    EXPECT_EQ(told, 0) << "nothing of the warming film reaches the one who took it";

    first->setAutoPlay(true);
    first->load(MediaSource::progressive(RealServers::mediaDir() + "04H_RH.mp4"));
    ASSERT_TRUE(RealServers::waitFor([&] { return first->pictureCurrent() && first->currentTime() > 0.2; }));

    taken.insert(first.get());
    std::vector<std::unique_ptr<MediaPlayer>> others;
    for (int i = 1; i <= WarmPlayers::COUNT; ++i) {
        others.push_back(WarmPlayers::take());
        taken.insert(others.back().get());
    }
    EXPECT_EQ(taken.size(), size_t(WarmPlayers::COUNT + 1)) << "every player taken is a player of its own";
    WarmPlayers::warmUp(film);
    EXPECT_NE(WarmPlayers::take(), nullptr) << "warming again after the pool is spent makes new ones";
}

// The cores are made away from the main thread: a take that comes before they are made
// waits for them and gets a warmed player, and every core made is taken, none left to
// fill the pool afterwards (a warm-up once they are all taken makes new ones).
TEST_F(WarmPlayersTest, ATakeBeforeTheCoresAreMadeWaitsForThemAndLeavesNoneBehind) {
    const MediaSource film = MediaSource::progressive(RealServers::mediaDir() + "04B_RH.mp4");
    LogCapture log;
    WarmPlayers::warmUp(film);
    std::vector<std::unique_ptr<MediaPlayer>> taken;
    for (int i = 0; i < WarmPlayers::COUNT; ++i)
        taken.push_back(WarmPlayers::take());
    RealServers::waitFor([] { return false; }, 0.5);
    taken.front()->setAutoPlay(true);
    taken.front()->load(MediaSource::progressive(RealServers::mediaDir() + "04H_RH.mp4"));
    ASSERT_TRUE(RealServers::waitFor(
        [&] { return taken.front()->pictureCurrent() && taken.front()->currentTime() > 0.2; }));
    WarmPlayers::warmUp(film);
    EXPECT_EQ(log.lines().filter("media: warming").size(), 2) << "the pool was spent";
}

// A first film that is not there is said once, by the open that shows it: the players
// warming on it tell the developer log only.
TEST_F(WarmPlayersTest, AFilmThatCannotBeOpenedIsSaidByTheOpenThatShowsItNotByEachWarmingPlayer) {
    const MediaSource missing = MediaSource::progressive(RealServers::mediaDir() + "NOT_THERE.mp4");
    LogCapture log;
    WarmPlayers::warmUp(missing);
    RealServers::waitFor(
        [&] { return log.lines().filter("media: while warming: Error: ").size() == WarmPlayers::COUNT; });
    EXPECT_EQ(log.lines().filter("media: while warming: Error: ").size(), WarmPlayers::COUNT);

    std::unique_ptr<MediaPlayer> player = WarmPlayers::take();
    player->load(missing);
    ASSERT_TRUE(RealServers::waitFor(
        [&] { return !log.lines().filter(QRegularExpression("^Error: .*NOT_THERE")).isEmpty(); }));
    EXPECT_EQ(log.lines().filter(QRegularExpression("^Error: ")).size(), 1)
        << log.lines().join('\n').toStdString();
}
